#pragma once
// The answer to every connection attempt: the correct sound on a match; the wrong sound and the shake of
// the board on a pair that does not connect.
#include "board/BoardBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/ShakeAnimation.h"

namespace pairpath {

class GameplayEffects : public engine::Component {
public:
    engine::Ref<BoardBehaviour> _boardBehaviour;
    engine::Ref<ShakeAnimation> _incorrectAnimation;

    void CorrectConnection();
    void IncorrectConnection();

    void Start() override;
};

} // namespace pairpath
