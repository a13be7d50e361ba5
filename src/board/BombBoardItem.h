#pragma once
// A tile that carries a bomb: besides its picture it counts down from _totalSecondsToExplode, one step
// per second of game time, and raises Exploded when it reaches zero. The count stands still while the
// game is paused, after DisableBomb (matched, defused) and at zero; SetUnFree lets it go on from where it
// stood. The fill image shows the share of time left.
//
// The bomb reads the game player's state through GameStateSource: the level-play code attaches to it;
// without anybody attached the bomb counts down as in a running game.
#include "board/BoardItem.h"
#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "framework/Ticker.h"

namespace pairpath {

class BombAnimation;

class BombBoardItem : public BoardItem {
public:
    // The game player's states, in the same order and values.
    enum class GameState { Waiting = 0, Playing = 1, Paused = 2 };

    struct BombSetup {
        engine::Ref<engine::Image> FillImage;
        engine::Ref<BombAnimation> Animation;
        int TotalSecondsToExplode = 60;
    };

    // The state of the game the bombs are in; the last attached answer counts.
    static inline engine::Hook<GameState()> GameStateSource;

    engine::Event<> Exploded;

    BombBoardItem() { _ticker.TickInterval = 1; }

    void ConfigureBomb(const BombSetup& setup);

    // Stops the countdown for good (until SetUnFree), hides the fill and stops the idle animation.
    void DisableBomb();
    void SetFree() override;
    void SetUnFree() override;

    int SecondsToExplode() const { return _secondsToExplode; }
    int TotalSecondsToExplode() const { return _totalSecondsToExplode; }
    bool ShouldTick() const { return _shouldTick; }

    void Update() override;

protected:
    void OnCreated() override;

private:
    bool IsPaused() const;
    void ShowRemaining();

    engine::Ref<engine::Image> _fillImage;
    engine::Ref<BombAnimation> _bombAnimation;
    int _totalSecondsToExplode = 60;
    int _secondsToExplode = 0;
    bool _shouldTick = false;
    Framework::Utility::Ticker _ticker{};
};

} // namespace pairpath
