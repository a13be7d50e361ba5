#pragma once
// Opens the game scene: counts the application's starts, decides at the first frame whether to go
// straight into a level or to the start screen, hands the very first start to the tutorial, remembers the
// level in play when the application goes to the background or quits (under "PlayingGame") and forgets
// it when the application comes back, and treats the free levels specially: hints spent there are given
// back at once, and from the second start on a hint shows by itself shortly after every move.
//
// Invariant: "PlayingGame" is present only while the application is in the background or has quit during
// a level; a stored position is brought into the catalogue before it is played.
#include "board/BoardBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "play/GamePlayer.h"

#include <string_view>
#include <vector>

namespace pairpath {

class GameEntryPoint : public engine::Component {
public:
    using BoolValue = Framework::Utility::IObservableValue<bool>;
    using IntValue = Framework::Utility::IObservableValue<int>;

    static constexpr std::string_view PlayingGameKey = "PlayingGame";

    // What the scene wires up; every value and object is required.
    struct Setup {
        IntValue* StartupCounter = nullptr; // the StartupCounter currency
        IntValue* HintsValue = nullptr;     // the Hints currency
        BoolValue* ShowTimer = nullptr;
        IntValue* SelectedLevelIndex = nullptr;
        engine::Ref<BoardBehaviour> Board;
        engine::Ref<GamePlayer> Player;
        std::vector<int> FreeLevels;
        float ShowHintRepeatDelay = 6;
        float ShowHintDelay = 1;
    };

    std::vector<int> FreeLevels;
    // Raised on the very first start; the tutorial listens.
    engine::Event<> VeryFirstStartup;
    // Raised to go straight into playing the selected level.
    engine::Event<> StartGamePlaying;
    // Raised to show the start screen instead.
    engine::Event<> StartGame;

    // Before the object first wakes; a missing value is a programming error.
    void Configure(const Setup& setup);

    bool IsFreeLevel(int position) const;
    // The highest catalogue position that is open (0 when none is, or without a catalogue).
    static int LastOpenLevel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static bool GetPlayingGame(int& playingGame);
    static void SetPlayingGame(int playingGame);
    static void RemovePlayingGame();
    void ShowHint();
    void ConnectionMade();
    void HintsValueChanged(Framework::Utility::IObservableValue<int>& observable);
    void SelectedLevelChanged(Framework::Utility::IObservableValue<int>& observable);
    void RememberPlayingGame();
    int InCatalogue(int position) const;

    IntValue* _startupCounter = nullptr;
    IntValue* _hintsValue = nullptr;
    BoolValue* _showTimer = nullptr;
    IntValue* _selectedLevelIndex = nullptr;
    engine::Ref<BoardBehaviour> _boardBehaviour;
    float _showHintRepeatDelay = 6;
    float _showHintDelay = 1;
    engine::Ref<GamePlayer> _gamePlayer;
    int _oldHintsValue = 0;
    bool _iPaused = false;
};

} // namespace pairpath
