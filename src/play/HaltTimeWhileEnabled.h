#pragma once
// Pauses a level in play while its object is shown (a popup's content) and resumes it when the object is
// hidden, unless the level ended meanwhile: a level the popup did not pause is left as it is.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "play/GamePlayer.h"

namespace pairpath {

class HaltTimeWhileEnabled : public engine::Component {
public:
    // Before the object first wakes; without a player the scene's player is looked for.
    void Configure(engine::Ref<GamePlayer> player) { _gamePlayer = player; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<GamePlayer> _gamePlayer;
};

} // namespace pairpath
