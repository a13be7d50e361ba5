/*
 * Play turns the selected position into a level record, picks the picture set, lets the board call
 * back for each tile, then sets the time and raises OnPlay. From there Update counts down, and
 * three endings (the board's win, the time-out, an explosion) set State to Waiting before they
 * raise their event, so a listener may start or continue a level without its new State being
 * overwritten. Configure must come before Awake, which subscribes to the board it was given.
 * Positions count from 0 here and from 1 in calls to IGameInterface.
 */
#include "play/GamePlayer.h"

#include "board/BombBoardItem.h"
#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "framework/ListExtensions.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"
#include "levels/ImageSetDatabase.h"
#include "play/IGameInterface.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <stdexcept>

namespace pairpath {

using Framework::Utility::ServiceContainer;

namespace {

// Null when no save system is registered; both callers check for that and go on without loading or
// saving.
Framework::Utility::ISaveSystem* SaveSystem() {
    return ServiceContainer::Instance().GetService<Framework::Utility::ISaveSystem>();
}

} // namespace

// All checks come before the first assignment. The two tile templates are not checked here:
// MakeTile throws when an instance lacks its component.
void GamePlayer::Configure(const Setup& setup) {
    PAIRPATH_ASSERT(setup.Board.Get() != nullptr, "GamePlayer needs Board");
    PAIRPATH_ASSERT(setup.ImageSets != nullptr, "GamePlayer needs ImageSets");
    PAIRPATH_ASSERT(setup.EnableTimer != nullptr, "GamePlayer needs EnableTimer");
    PAIRPATH_ASSERT(setup.ForceEnableTimer != nullptr, "GamePlayer needs ForceEnableTimer");
    PAIRPATH_ASSERT(setup.UnlockingNewLevel != nullptr, "GamePlayer needs UnlockingNewLevel");
    PAIRPATH_ASSERT(setup.RemainingTime != nullptr, "GamePlayer needs RemainingTime");
    PAIRPATH_ASSERT(setup.SelectedLevelIndex != nullptr, "GamePlayer needs SelectedLevelIndex");
    PAIRPATH_ASSERT(setup.CurrentBoardWidth != nullptr, "GamePlayer needs CurrentBoardWidth");
    PAIRPATH_ASSERT(setup.CurrentBoardHeight != nullptr, "GamePlayer needs CurrentBoardHeight");
    _board = setup.Board;
    _imageSetDatabase = setup.ImageSets;
    _enableTimerValue = setup.EnableTimer;
    _forceEnableTimerValue = setup.ForceEnableTimer;
    _unlockingNewLevel = setup.UnlockingNewLevel;
    _remainingTime = setup.RemainingTime;
    _itemTemplate = setup.ItemTemplate;
    _bombItemTemplate = setup.BombItemTemplate;
    _selectedLevelIndex = setup.SelectedLevelIndex;
    _currentBoardWidth = setup.CurrentBoardWidth;
    _currentBoardHeight = setup.CurrentBoardHeight;
}

void GamePlayer::Awake() {
    // The bombs read State through a cast by number, so the enumerators of both GameState types
    // must keep equal values.
    if (auto* board = _board.Get()) {
        board->GameCompleted.Add(this, &GamePlayer::GameCompleted);
        board->OnCorrectConnection.Add(this, &GamePlayer::OnCorrectConnection);
    }
    // The bombs count down only while this player plays.
    BombBoardItem::GameStateSource.Add(
        this, [this] { return static_cast<BombBoardItem::GameState>(static_cast<int>(State)); });
}

void GamePlayer::OnDestroy() {
    if (auto* board = _board.Get()) {
        board->GameCompleted.Remove(this, &GamePlayer::GameCompleted);
        board->OnCorrectConnection.Remove(this, &GamePlayer::OnCorrectConnection);
    }
    // Cancel comes before the reset, because dropping the source alone would not tell the running
    // play-through to stop.
    if (_testCancellationTokenSource) {
        _testCancellationTokenSource->Cancel();
        _testCancellationTokenSource.reset();
    }
}

GameData& GamePlayer::Catalogue() const {
    auto* data = ServiceContainer::Instance().GetService<GameData>();
    if (data == nullptr) {
        throw std::logic_error("The level catalogue is not registered");
    }
    return *data;
}

// The selected position, brought into the catalogue when it lies outside (a stored position from a
// longer catalogue): the nearest level is played and the log says why.
int GamePlayer::LevelPosition() {
    // The empty catalogue is ruled out first, since std::clamp has no defined result when its
    // upper bound, here -1, is below its lower one.
    const int count = static_cast<int>(Catalogue().LevelDatas.size());
    if (count == 0) {
        throw std::logic_error("The level catalogue has no levels");
    }
    const int selected = _selectedLevelIndex->Value();
    // With 10 levels, a stored 12 becomes 9: the log names level 13 as missing and level 10 as
    // played. A stored -1 becomes 0. The corrected position is written back, so later reads of the
    // selected index agree with the level in play.
    const int position = std::clamp(selected, 0, count - 1);
    if (position != selected) {
        engine::Debug::LogError(
            fmt::format("Level {0} is not in the catalogue of {1} levels; playing level {2}", selected + 1,
                        count, position + 1));
        _selectedLevelIndex->SetValue(position);
    }
    return position;
}

// ---- starting ------------------------------------------------------------------------------------

void GamePlayer::Play() {
    // A level in play is left alone, which is why Restart first sets State to Waiting. A paused
    // level is reported as aborted before the new one is reported as started.
    if (State == GameState::Playing) {
        return;
    }
    if (State == GameState::Paused) {
        StopPlaying();
    }
    BoardBehaviour& board = *_board;
    board.CleanBoard();
    board.gameObject()->SetActive(true);
    const int position = LevelPosition();
    // A copy, so the tile callback and the OnPlay listeners work from the same values throughout
    // this start.
    const BoardConfig config = Catalogue().LevelDatas[static_cast<std::size_t>(position)]->BoardConfig;
    _rotateLogic = BoardRotateLogic::GetRotateLogic(
        static_cast<BoardRotateLogic::RotateLogic>(static_cast<int>(config.Movement)));
    // The set must be chosen before PlayGame runs, because MakeTile colours each tile from it.
    _activeSet = GetSet(config.ImageSetIndex);
    IGameInterface::Current().LevelStarted(position + 1);

    // The count lives only for this start and is shared by reference with the callback, so it
    // carries on from one cell to the next.
    int bombsMade = 0;
    const int width = board.PlayGame(config.Height, [this, &bombsMade, &config](engine::RectTransform& cell) {
        return MakeTile(cell, bombsMade, config.BombCardCount);
    });
    _currentBoardWidth->SetValue(width);
    _currentBoardHeight->SetValue(config.Height);
    board.SetSpriteOptions(_activeSet->Sprites(), false, true, true);

    const DifficultyData* difficulty = nullptr;
    _seconds =
        Catalogue().TryGetDifficultyData(config, difficulty) ? difficulty->Seconds : SecondsWithoutDifficulty;
    // Every level's first second is a whole one.
    _timeTicker.Reset();
    PublishSeconds();
    // Set after the board and time are ready and before OnPlay, so its listeners already see a
    // level in play.
    State = GameState::Playing;
    OnPlay.Invoke(config);
}

BoardItem* GamePlayer::MakeTile(engine::RectTransform& cell, int& bombsMade, int bombCount) {
    BoardItem* tile = nullptr;
    // With a bombCount of 3, the first three calls make bombs and the later ones plain tiles; with
    // fewer cells than that, every tile is a bomb.
    if (bombsMade < bombCount) {
        auto* bomb = engine::Instantiate<BombBoardItem>(_bombItemTemplate, cell.gameObject());
        if (bomb == nullptr) {
            throw std::logic_error("The bomb tile template has no BombBoardItem");
        }
        bomb->Exploded.Add(this, &GamePlayer::Exploded);
        ++bombsMade;
        tile = bomb;
    } else {
        tile = engine::Instantiate<BoardItem>(_itemTemplate, cell.gameObject());
        if (tile == nullptr) {
            throw std::logic_error("The tile template has no BoardItem");
        }
    }
    tile->SetColor(_activeSet->color);
    return tile;
}

// Call this after each change of _seconds: the observable value is a separate copy that the
// display side reads.
void GamePlayer::PublishSeconds() {
    _remainingTime->SetValue(std::chrono::seconds(_seconds));
}

// ---- picture sets --------------------------------------------------------------------------------

std::vector<std::shared_ptr<ImageSet>> GamePlayer::ActiveSets() {
    // The saved state is loaded at each choice, so the active sets reflect what was last saved.
    // Without a save system the database is used as it stands.
    if (auto* save = SaveSystem()) {
        save->LoadState(*_imageSetDatabase);
    }
    std::vector<std::shared_ptr<ImageSet>> sets;
    for (const auto& set : _imageSetDatabase->GetActiveSets()) {
        sets.push_back(set);
    }
    return sets;
}

// An active set with the level's index wins; when none has it, a random active set is taken
// instead.
std::shared_ptr<ImageSet> GamePlayer::GetSet(int levelConfigImageSet) {
    const auto sets = ActiveSets();
    for (const auto& set : sets) {
        if (set->Index == levelConfigImageSet) {
            return set;
        }
    }
    return Framework::Utility::ListExtensions::GetRandomItem(sets);
}

std::shared_ptr<ImageSet> GamePlayer::GetSet(const std::vector<std::shared_ptr<ImageSet>>& toIgnore) {
    // This list is the method's own, so erasing from it leaves the database as it was. With sets
    // A, B and C active and A ignored, the draw is between B and C.
    auto sets = ActiveSets();
    std::erase_if(sets, [&toIgnore](const std::shared_ptr<ImageSet>& set) {
        return std::ranges::find(toIgnore, set) != toIgnore.end();
    });
    return Framework::Utility::ListExtensions::GetRandomItem(sets);
}

void GamePlayer::ChangePictures() {
    // Outside a level in play or pause there may be no active set yet to replace.
    if (State != GameState::Playing && State != GameState::Paused) {
        return;
    }
    engine::Debug::Log("Change pictures!");
    _activeSet = GetSet(std::vector{_activeSet});
    _board->SetSpriteOptions(_activeSet->Sprites(), true, false, true);
}

// ---- the level timer -----------------------------------------------------------------------------

void GamePlayer::Update() {
    if (State != GameState::Playing || !_enableTimerValue->Value() || !_forceEnableTimerValue->Value()) {
        return;
    }
    auto* board = _board.Get();
    if (board == nullptr || board->AlmostComplete()) {
        return;
    }
    // The checks above return before the ticker is fed, so paused or switched-off time never
    // counts. Any nonzero result takes exactly one second off.
    if (_timeTicker.UpdateTicks(engine::Time::deltaTime()) == 0) {
        return;
    }
    --_seconds;
    PublishSeconds();
    // At 1 second left, the tick publishes 0 first and then ends the level, so TimeUp listeners
    // find the final time already shown.
    if (_seconds <= 0) {
        State = GameState::Waiting;
        TimeUp.Invoke();
    }
}

void GamePlayer::AddSeconds(int seconds) {
    _seconds += seconds;
    PublishSeconds();
}

// ---- the level's end -----------------------------------------------------------------------------

void GamePlayer::GameCompleted() {
    // The unlock runs before CompletedGame, so its listeners can already read whether this win
    // opened a level.
    const int position = _selectedLevelIndex->Value();
    IGameInterface::Current().LevelCompleted(position + 1);
    engine::Debug::Log("Done");
    State = GameState::Waiting;
    UnlockNextLevel();
    CompletedGame.Invoke();
}

void GamePlayer::UnlockNextLevel() {
    // Cleared first, so each early return below reports that nothing new was opened.
    _unlockingNewLevel->SetValue(false);
    GameData& catalogue = Catalogue();
    const int next = _selectedLevelIndex->Value() + 1;
    // After position 4 of 5 levels, next is 5 and there is nothing to open.
    if (next < 0 || next >= static_cast<int>(catalogue.LevelDatas.size())) {
        return;
    }
    auto& isLocked = catalogue.LevelDatas[static_cast<std::size_t>(next)]->IsLocked();
    if (!isLocked.Value()) {
        return;
    }
    isLocked.SetValue(false);
    if (auto* save = SaveSystem()) {
        save->SaveState(catalogue);
    } else {
        engine::Debug::LogError("No save system: the opened level is not saved");
    }
    _unlockingNewLevel->SetValue(true);
    // Raised only when a locked level was really opened, with its position counted from 0.
    OnUnlock.Invoke(next);
}

void GamePlayer::OnCorrectConnection() {
    if (!_rotateLogic) {
        return;
    }
    // The source is asked anew on each match; an empty answer leaves the tiles where they are.
    if (const auto direction = _rotateLogic(); direction && _board) {
        engine::Forget(_board->MoveDirectionAsync(*direction));
    }
}

void GamePlayer::Exploded() {
    State = GameState::Waiting;
    BombExploded.Invoke();
}

void GamePlayer::StopPlaying() {
    // A level already ended or never started is not reported as aborted.
    if (State == GameState::Waiting) {
        return;
    }
    IGameInterface::Current().LevelAborted();
    State = GameState::Waiting;
    CancelTest();
}

void GamePlayer::Restart() {
    IGameInterface::Current().LevelRestarted(_selectedLevelIndex->Value() + 1);
    // Waiting lets Play pass its first check and also keeps it from reporting an abort in addition
    // to the restart.
    State = GameState::Waiting;
    CancelTest();
    Play();
}

void GamePlayer::NextLevel() {
    // The new position may lie past the end: with 10 levels, 9 becomes 10 and LevelPosition brings
    // it back to 9, so the last level plays again.
    _selectedLevelIndex->SetValue(_selectedLevelIndex->Value() + 1);
    Play();
}

void GamePlayer::Replay() {
    if (State == GameState::Waiting) {
        return;
    }
    // The play-through is cancelled before the board is reset under it. State and the remaining
    // seconds stay as they are, so a paused level remains paused.
    CancelTest();
    _board->ResetGame();
    _board->gameObject()->SetActive(true);
    OnReplay.Invoke();
}

// ---- pausing and continuing ----------------------------------------------------------------------

void GamePlayer::Pause() {
    if (State != GameState::Playing) {
        return;
    }
    State = GameState::Paused;
    CancelTest();
}

void GamePlayer::Resume() {
    // Only a pause is undone, so a level that ended in the meantime does not come back to life.
    if (State == GameState::Paused) {
        State = GameState::Playing;
    }
}

void GamePlayer::ContinueLostGame() {
    // The time is not touched. After a time-out, call AddSeconds as well, or the next tick goes
    // from 0 to -1 and raises TimeUp again.
    State = GameState::Playing;
}

// ---- aids ----------------------------------------------------------------------------------------

void GamePlayer::RemoveBombs() {
    if (auto* board = _board.Get()) {
        for (BoardItem* item : board->IterateItems()) {
            if (auto* bomb = dynamic_cast<BombBoardItem*>(item)) {
                bomb->DisableBomb();
            }
        }
    }
}

void GamePlayer::Diffuse() {
    if (auto* board = _board.Get()) {
        for (BoardItem* item : board->IterateItems()) {
            // Only the first ticking bomb in the board's order is disabled; RemoveBombs takes them
            // all, ticking or not.
            if (auto* bomb = dynamic_cast<BombBoardItem*>(item); bomb && bomb->ShouldTick()) {
                bomb->DisableBomb();
                return;
            }
        }
    }
}

void GamePlayer::ShowHint() {
    if (State == GameState::Playing) {
        engine::Forget(_board->ShowHintAsync());
    }
}

void GamePlayer::Shuffle() {
    if (State == GameState::Playing) {
        _board->Reshuffle(true, false);
    }
}

// ---- the automatic play-through ------------------------------------------------------------------

void GamePlayer::Test() {
    engine::Forget(TestAsync());
}

engine::Task<> GamePlayer::TestAsync() {
    // A second call while a play-through runs stops it, so Test works as a toggle.
    if (_testCancellationTokenSource) {
        CancelTest();
        co_return;
    }
    _testCancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
    // The raw pointer only identifies this run and is compared after the wait, when the player may
    // be gone or another run may hold the member.
    engine::CancellationTokenSource* source = _testCancellationTokenSource.get();
    engine::Ref<GamePlayer> self(this);
    try {
        auto playing = _board->TestAsync(source->Token());
        co_await playing;
        if (self && self->_testCancellationTokenSource.get() == source) {
            self->_testCancellationTokenSource.reset();
        }
    } catch (const engine::OperationCanceledException&) {
        // Nothing to release here: whoever cancels also drops the source.
        engine::Debug::Log("Canceled test!");
    }
}

void GamePlayer::CancelTest() {
    if (_testCancellationTokenSource) {
        _testCancellationTokenSource->Cancel();
        _testCancellationTokenSource.reset();
    }
}

} // namespace pairpath
