#pragma once
// Explains bomb tiles once per install: the first time a level with bombs starts, it pauses the level,
// shows the bomb explanation popup and lets the level go on when the popup has gone. The preference
// "TimedCardTut" records that it was shown (written at once, so a crash cannot show it twice).
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "levels/BoardConfig.h"

#include <string>

namespace pairpath {

class GamePlayer;

class ExplainGameBehaviour : public engine::Component {
public:
    static constexpr const char* ShownKey = "TimedCardTut";

    struct Setup {
        std::string TimedCardPopup; // the popup's name
        engine::Ref<GamePlayer> Player;
    };
    void Configure(Setup setup);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlay(const BoardConfig& config);
    static engine::Task<> CheckNewBehaviour(engine::Ref<ExplainGameBehaviour> self, BoardConfig config);

    std::string _timedCardPopup;
    engine::Ref<GamePlayer> _gamePlayer;
};

} // namespace pairpath
