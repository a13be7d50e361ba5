/*
 * Links the board's two connection events to sounds and the shake, from Start on.
 */
#include "play/GameplayEffects.h"

#include "play/ISoundPlayer.h"

namespace pairpath {

void GameplayEffects::Start() {
    if (auto* board = _boardBehaviour.Get()) {
        board->OnCorrectConnection.Add(this, &GameplayEffects::CorrectConnection);
        board->OnIncorrectConnection.Add(this, &GameplayEffects::IncorrectConnection);
    }
}

void GameplayEffects::CorrectConnection() {
    ISoundPlayer::Play(AudioType::Correct);
}

void GameplayEffects::IncorrectConnection() {
    ISoundPlayer::Play(AudioType::Incorrect);
    // The shake is optional: without an animation the wrong pair still gets its sound.
    if (auto* animation = _incorrectAnimation.Get()) {
        animation->Restart();
    }
}

} // namespace pairpath
