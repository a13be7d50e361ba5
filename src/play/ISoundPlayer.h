#pragma once
// How level play asks for a short sound by kind. The sound manager of the app shell implements it and
// attaches itself while it lives; with none attached the request plays nothing.
#include "play/AudioType.h"

namespace pairpath {

class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    virtual void PlaySoundOfType(AudioType type) = 0;

    // Plays through the attached player, if any.
    static void Play(AudioType type);
    static ISoundPlayer* Attached();
    static void Attach(ISoundPlayer* player);
    // Detaches only the player given, so an older manager going away leaves the newer one in place.
    static void Detach(const ISoundPlayer* player);
};

} // namespace pairpath
