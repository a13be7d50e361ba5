/*
 * Routes each application start to one of three events and guards the free levels while the scene
 * lives. Awake subscribes to the shared values and the board, and Start then raises the one event
 * that fits, setting the selected level first when play begins directly. That selection runs back
 * through SelectedLevelChanged, which turns the timer on. Moves on the board feed a delayed hint
 * chain, while pause and quit store or erase the position that a later Start reads.
 */
#include "play/GameEntryPoint.h"

#include "engine/async/Task.h"
#include "engine/log/Assert.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/GameData.h"
#include "play/CurrencySaving.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace pairpath {

using Framework::Utility::ServiceContainer;

void GameEntryPoint::Configure(const Setup& setup) {
    // The four values are used later without null tests, so they must be present here; the board
    // and the player are looked up again through their references at each use.
    PAIRPATH_ASSERT(setup.StartupCounter != nullptr, "GameEntryPoint needs StartupCounter");
    PAIRPATH_ASSERT(setup.HintsValue != nullptr, "GameEntryPoint needs HintsValue");
    PAIRPATH_ASSERT(setup.ShowTimer != nullptr, "GameEntryPoint needs ShowTimer");
    PAIRPATH_ASSERT(setup.SelectedLevelIndex != nullptr, "GameEntryPoint needs SelectedLevelIndex");
    PAIRPATH_ASSERT(setup.Board.Get() != nullptr, "GameEntryPoint needs Board");
    PAIRPATH_ASSERT(setup.Player.Get() != nullptr, "GameEntryPoint needs Player");
    _startupCounter = setup.StartupCounter;
    _hintsValue = setup.HintsValue;
    _showTimer = setup.ShowTimer;
    _selectedLevelIndex = setup.SelectedLevelIndex;
    _boardBehaviour = setup.Board;
    _gamePlayer = setup.Player;
    FreeLevels = setup.FreeLevels;
    _showHintRepeatDelay = setup.ShowHintRepeatDelay;
    _showHintDelay = setup.ShowHintDelay;
}

bool GameEntryPoint::IsFreeLevel(int position) const {
    return std::ranges::find(FreeLevels, position) != FreeLevels.end();
}

void GameEntryPoint::Awake() {
    _selectedLevelIndex->ValueChanged.Add(this, &GameEntryPoint::SelectedLevelChanged);
    SelectedLevelChanged(*_selectedLevelIndex);
    // The baseline is taken before the handler is attached and called, because the handler
    // compares against it.
    _oldHintsValue = _hintsValue->Value();
    _hintsValue->ValueChanged.Add(this, &GameEntryPoint::HintsValueChanged);
    HintsValueChanged(*_hintsValue);
    if (auto* board = _boardBehaviour.Get()) {
        board->OnCorrectConnection.Add(this, &GameEntryPoint::ConnectionMade);
        board->GameStarted.Add(this, &GameEntryPoint::ConnectionMade);
    }
}

void GameEntryPoint::OnDestroy() {
    _selectedLevelIndex->ValueChanged.Remove(this, &GameEntryPoint::SelectedLevelChanged);
    _hintsValue->ValueChanged.Remove(this, &GameEntryPoint::HintsValueChanged);
    if (auto* board = _boardBehaviour.Get()) {
        board->OnCorrectConnection.Remove(this, &GameEntryPoint::ConnectionMade);
        board->GameStarted.Remove(this, &GameEntryPoint::ConnectionMade);
    }
}

void GameEntryPoint::SelectedLevelChanged(Framework::Utility::IObservableValue<int>&) {
    _showTimer->SetValue(true);
}

void GameEntryPoint::HintsValueChanged(Framework::Utility::IObservableValue<int>& observable) {
    // Off the free levels the baseline follows every change, so it is up to date when a free level
    // is selected. On a free level with a baseline of 3, a drop to 2 is set back to 3; a nested
    // notification would then find 3 < 3 false and stop.
    if (!IsFreeLevel(_selectedLevelIndex->Value())) {
        _oldHintsValue = observable.Value();
        return;
    }
    // Hints spent on a free level come back at once; hints earned there stay.
    if (observable.Value() < _oldHintsValue) {
        observable.SetValue(_oldHintsValue);
    }
}

// ---- the scene's start ---------------------------------------------------------------------------

void GameEntryPoint::Start() {
    // Counted and saved before any branch, so a stored 0 becomes 1 and the tutorial branch is
    // taken on that start alone.
    _startupCounter->SetValue(_startupCounter->Value() + 1);
    CurrencySaving::Save("The start-up counter");
    if (_startupCounter->Value() == 1) {
        VeryFirstStartup.Invoke();
        return;
    }
    const int last = LastOpenLevel();
    // Tested before the stored position, so a free last open level takes precedence over an
    // interrupted one.
    if (IsFreeLevel(last)) {
        _selectedLevelIndex->SetValue(last);
        StartGamePlaying.Invoke();
        return;
    }
    int playingGame = -1;
    if (GetPlayingGame(playingGame)) {
        _selectedLevelIndex->SetValue(InCatalogue(playingGame));
        StartGamePlaying.Invoke();
        return;
    }
    StartGame.Invoke();
}

int GameEntryPoint::LastOpenLevel() {
    auto* data = ServiceContainer::Instance().GetService<GameData>();
    if (data == nullptr) {
        return 0;
    }
    // Searching from the end makes the first open level found the highest, even past locked gaps:
    // with 0, 1 and 4 open the result is 4.
    for (int i = static_cast<int>(data->LevelDatas.size()) - 1; i >= 0; --i) {
        if (!data->LevelDatas[static_cast<std::size_t>(i)]->IsLocked().Value()) {
            return i;
        }
    }
    return 0;
}

// A position saved by a longer catalogue (an update removed levels) resumes the last level instead.
int GameEntryPoint::InCatalogue(int position) const {
    auto* data = ServiceContainer::Instance().GetService<GameData>();
    const int count = data != nullptr ? static_cast<int>(data->LevelDatas.size()) : 0;
    // An empty catalogue returns the position unchanged, since its upper bound of -1 would be
    // below the lower bound, which std::clamp does not allow. With 50 levels, a stored 60 becomes
    // 49.
    if (count == 0 || (position >= 0 && position < count)) {
        return position;
    }
    const int clamped = std::clamp(position, 0, count - 1);
    engine::Debug::LogWarning(
        fmt::format("The interrupted level {0} is not in the catalogue of {1} levels; resuming level {2}",
                    position + 1, count, clamped + 1));
    return clamped;
}

// ---- automatic hints -----------------------------------------------------------------------------

void GameEntryPoint::ConnectionMade() {
    // Several may be pending at once; the first to run on a free level cancels the others.
    Invoke("ShowHint", _showHintDelay, [this] { ShowHint(); });
}

void GameEntryPoint::ShowHint() {
    // Checked when the hint is due, not when it is scheduled, so a hint still pending after a
    // switch to another level does nothing and ends the chain.
    if (_startupCounter->Value() < 2 || !IsFreeLevel(_selectedLevelIndex->Value())) {
        return;
    }
    if (auto* board = _boardBehaviour.Get()) {
        engine::Forget(board->ShowHintAsync());
    }
    // Cancelling by name drops every pending hint, leaving the one scheduled next. In the opposite
    // order the repeat itself would be cancelled.
    CancelInvoke("ShowHint");
    Invoke("ShowHint", _showHintRepeatDelay, [this] { ShowHint(); });
}

// ---- background and quit -------------------------------------------------------------------------

void GameEntryPoint::OnApplicationPause(bool paused) {
    // The flag lets only real transitions through: a repeated pause is ignored, and a resume
    // without an earlier pause cannot erase the stored position before Start has read it.
    if (paused && !_iPaused) {
        RememberPlayingGame();
        _iPaused = true;
    } else if (!paused && _iPaused) {
        RemovePlayingGame();
        _iPaused = false;
    }
}

void GameEntryPoint::OnApplicationQuit() {
    RememberPlayingGame();
}

void GameEntryPoint::RememberPlayingGame() {
    auto* player = _gamePlayer.Get();
    if (player != nullptr && player->State == GamePlayer::GameState::Playing) {
        SetPlayingGame(_selectedLevelIndex->Value());
    } else {
        // Outside play any older position is erased, so the next start does not resume a level
        // that was already over.
        RemovePlayingGame();
    }
}

bool GameEntryPoint::GetPlayingGame(int& playingGame) {
    // -1 stands for no stored level, which is also what a missing key yields.
    playingGame = engine::Prefs::GetInt(PlayingGameKey, -1);
    return playingGame != -1;
}

void GameEntryPoint::SetPlayingGame(int playingGame) {
    engine::Prefs::SetInt(PlayingGameKey, playingGame);
    // Written out at once, because an application in the background can be ended without further
    // notice.
    engine::Prefs::Save();
}

void GameEntryPoint::RemovePlayingGame() {
    engine::Prefs::DeleteKey(PlayingGameKey);
}

} // namespace pairpath
