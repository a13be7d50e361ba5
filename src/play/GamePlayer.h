#pragma once
// Runs one level at a time: takes the selected level's record from the catalogue, chooses its picture
// set, has the board controller build and fill the board (bombs first, so the board's shuffle scatters
// them), counts the level time down while playing, and answers the board's win and the bombs' explosions.
// The scene's buttons and the continue offers call its operations (restart, next level, hint, shuffle,
// defuse, change pictures, pause and resume).
//
// Invariants: State is Playing only between a start and the level's end (win, time-out, explosion,
// abort); the time only moves while Playing, with both timer switches on and the last pair not yet
// matched; at most one automatic play-through runs, and pausing, aborting and replaying cancel it.
// Everything the player needs comes through Configure and the service container (the catalogue and the
// save system), so it runs without a scene around it, on the virtual clock.
#include "board/BoardBehaviour.h"
#include "board/BoardRotateLogic.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/Ticker.h"
#include "framework/values/IObservableValue.h"
#include "framework/values/TimeSpan.h"
#include "levels/BoardConfig.h"

#include <memory>
#include <vector>

namespace pairpath {

class GameData;
class ImageSet;
class ImageSetDatabase;

class GamePlayer : public engine::Component {
public:
    enum class GameState { Waiting = 0, Playing = 1, Paused = 2 };

    using BoolValue = Framework::Utility::IObservableValue<bool>;
    using IntValue = Framework::Utility::IObservableValue<int>;
    using SpanValue = Framework::Utility::IObservableValue<Framework::Utility::TimeSpan>;

    // Seconds of a level whose height has no difficulty entry.
    static constexpr int SecondsWithoutDifficulty = 9999;

    // What the scene wires up; every value is required.
    struct Setup {
        engine::Ref<BoardBehaviour> Board;
        ImageSetDatabase* ImageSets = nullptr;
        BoolValue* EnableTimer = nullptr;      // the settings switch
        BoolValue* ForceEnableTimer = nullptr; // off while the tutorial plays
        BoolValue* UnlockingNewLevel = nullptr;
        SpanValue* RemainingTime = nullptr;
        engine::Prefab ItemTemplate;     // a BoardItem at its root
        engine::Prefab BombItemTemplate; // a BombBoardItem at its root
        IntValue* SelectedLevelIndex = nullptr;
        IntValue* CurrentBoardWidth = nullptr;
        IntValue* CurrentBoardHeight = nullptr;
    };

    engine::Event<> TimeUp;
    engine::Event<> BombExploded;
    engine::Event<> CompletedGame;
    engine::Event<const BoardConfig&> OnPlay;
    engine::Event<> OnReplay;
    engine::Event<int> OnUnlock;

    GamePlayer() { _timeTicker.TickInterval = 1; }

    GameState State = GameState::Waiting;
    bool IsPlaying() const { return State == GameState::Playing; }

    // Before the object first wakes; a missing value is a programming error.
    void Configure(const Setup& setup);

    void Play();
    void Restart();
    void NextLevel();
    void UnlockNextLevel();
    void StopPlaying();
    void Pause();
    void Resume();
    void ContinueLostGame();
    void AddSeconds(int seconds);
    void RemoveBombs();
    void Diffuse();
    void ShowHint();
    void Shuffle();
    void ChangePictures();
    void Replay();
    void Test();

    int Seconds() const { return _seconds; }
    const ImageSet* ActiveSet() const { return _activeSet.get(); }
    BoardBehaviour* Board() const { return _board.Get(); }
    bool IsTesting() const { return _testCancellationTokenSource != nullptr; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void GameCompleted();
    void OnCorrectConnection();
    void Exploded();
    void CancelTest();
    engine::Task<> TestAsync();
    std::shared_ptr<ImageSet> GetSet(int levelConfigImageSet);
    std::shared_ptr<ImageSet> GetSet(const std::vector<std::shared_ptr<ImageSet>>& toIgnore);
    std::vector<std::shared_ptr<ImageSet>> ActiveSets();
    BoardItem* MakeTile(engine::RectTransform& cell, int& bombsMade, int bombCount);
    GameData& Catalogue() const;
    int LevelPosition();
    void PublishSeconds();

    engine::Ref<BoardBehaviour> _board;
    ImageSetDatabase* _imageSetDatabase = nullptr;
    BoolValue* _enableTimerValue = nullptr;
    BoolValue* _forceEnableTimerValue = nullptr;
    BoolValue* _unlockingNewLevel = nullptr;
    SpanValue* _remainingTime = nullptr;
    engine::Prefab _itemTemplate;
    engine::Prefab _bombItemTemplate;
    IntValue* _selectedLevelIndex = nullptr;
    IntValue* _currentBoardWidth = nullptr;
    IntValue* _currentBoardHeight = nullptr;
    std::unique_ptr<engine::CancellationTokenSource> _testCancellationTokenSource;
    int _seconds = 0;
    Framework::Utility::Ticker _timeTicker{};
    BoardRotateLogic::DirectionSource _rotateLogic;
    std::shared_ptr<ImageSet> _activeSet;
};

} // namespace pairpath
