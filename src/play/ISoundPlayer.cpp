/*
 * Forwards sound requests to one process-wide player that is attached from outside and not owned.
 */
#include "play/ISoundPlayer.h"

namespace pairpath {

namespace {

ISoundPlayer*& Slot() {
    static ISoundPlayer* attached = nullptr;
    return attached;
}

} // namespace

void ISoundPlayer::Play(AudioType type) {
    // With no player attached the request is dropped, not kept for a later one.
    if (ISoundPlayer* player = Slot()) {
        player->PlaySoundOfType(type);
    }
}

ISoundPlayer* ISoundPlayer::Attached() {
    return Slot();
}

void ISoundPlayer::Attach(ISoundPlayer* player) {
    Slot() = player;
}

void ISoundPlayer::Detach(const ISoundPlayer* player) {
    if (Slot() == player) {
        Slot() = nullptr;
    }
}

} // namespace pairpath
