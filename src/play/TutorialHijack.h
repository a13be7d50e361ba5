#pragma once
// The tutorial of the very first start: it takes the board over through its hooks for a scripted 4 × 5
// board of twenty fixed tiles (ten pairs, in cell order, never shuffled) and leads the player pair by
// pair. At step p only the two tiles of the pair _hintIndexes[p] can be tapped and every other tile is
// dimmed; a hand points at the first pair until it is matched; a check mark fills for every finished
// step; at the two steps whose pair can't be joined (the line would turn three times) a wrong tap places
// drawings on the board that show why, and the tutorial moves on by itself WRONG_DELAY seconds after a
// wrong pair. From the seventh step on the end button shows; it, or the end of the script, starts the
// first level with the timer on.
// Invariant: the set-up hooks are attached only from EnableTutorial to the board's GameStarted, the play
// hooks only from then to EndTutorial; nothing of the tutorial stays on the board after it.
#include "engine/core/Component.h"
#include "engine/core/ListenerStore.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/values/IObservableValue.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace pairpath {

class BoardBehaviour;
class BoardItem;
class BoardSocket;
class GameEntryPoint;
class GamePlayer;
class ImageSet;

class TutorialHijack : public engine::Component {
public:
    static constexpr int WIDTH = 4;
    static constexpr int HEIGHT = 5;
    static constexpr float WRONG_DELAY = 2.0f;
    // How much of a tile shows while it is not part of the current step.
    static constexpr float DimmedAlpha = 0.3f;

    // One drawing in one cell of the tutorial board (its position among all the board's cells).
    struct Decoration {
        int Index = 0;
        engine::Prefab GO;
    };
    struct Decorations {
        std::vector<Decoration> Array;
    };

    struct Setup {
        engine::Ref<GameEntryPoint> Entry;
        engine::Ref<BoardBehaviour> Board;
        engine::Ref<GamePlayer> Player;
        Framework::Utility::IObservableValue<bool>* TimerEnabled = nullptr;
        Framework::Utility::IObservableValue<int>* SelectedLevel = nullptr;
        const ImageSet* PictureSet = nullptr; // the tutorial's own pictures
        engine::Prefab ItemTemplate;          // a BoardItem at its root
        std::vector<engine::Ref<engine::Component>> DisableComponents;
        engine::Ref<engine::CanvasGroup> TopUI;
        std::vector<engine::Ref<engine::GameObject>> Checkers;
        engine::Ref<engine::Button> EndTutorial;
        engine::Ref<engine::RectTransform> Hand;
        float HandMoveDuration = 1;
        float HandScaleDuration = 1;
        engine::Vector2 HandScaleMinMax{1, 0};
        std::vector<Decorations> Drawings; // [0] for step 4, [1] for step 5
        std::vector<int> GenerationIndexes{0, 4, 5, 6, 8, 1, 5, 7, 3, 1, 2, 0, 7, 9, 4, 3, 6, 8, 2, 9};
        std::vector<int> HintIndexes{7, 5, 8, 6, 2, 1, 3, 1, 2, 4, 9, 0};
    };
    void Configure(Setup setup);

    void EnableTutorial();
    void EndTutorial();
    // The screen was laid out anew (the window turned): a hand on show points again at the step's tiles
    // where they now are.
    void PointHandAgain();
    int Progress() const { return _progress; }
    const std::vector<engine::Ref<BoardItem>>& BoardItems() const { return _boardItems; }
    const std::vector<engine::Ref<BoardSocket>>& Sockets() const { return _sockets; }

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayTutorial();
    BoardItem* MakeTile(engine::RectTransform& cell);
    void BoardStarted();
    void SetupItems();
    void OnConnection();
    void OnNoConnection();
    void DecorateSockets(bool show, int index);
    static void RemoveDrawings(std::vector<engine::Ref<engine::GameObject>>& placed);
    void SetupHand();
    void AnimateHand(int index);
    void HideHand();
    void SetSetupHooks();
    void ClearSetupHooks();
    void SetPlayHooks();
    void ClearPlayHooks();
    void CollectSockets();

    engine::Ref<GameEntryPoint> _entry;
    engine::Ref<BoardBehaviour> _board;
    engine::Ref<GamePlayer> _player;
    Framework::Utility::IObservableValue<bool>* _timerEnabled = nullptr;
    Framework::Utility::IObservableValue<int>* _selectedLevel = nullptr;
    const ImageSet* _imageSet = nullptr;
    engine::Prefab _itemTemplate;
    std::vector<engine::Ref<engine::Component>> _disableComponents;
    engine::Ref<engine::CanvasGroup> _topUI;
    std::vector<engine::Ref<engine::GameObject>> _checkers;
    engine::Ref<engine::Button> _endTutorial;
    engine::Ref<engine::RectTransform> _hand;
    float _handMoveDuration = 1;
    float _handScaleDuration = 1;
    engine::Vector2 _handScaleMinMax{1, 0};
    std::vector<Decorations> _decorations;
    std::vector<int> _generationIndexes;
    std::vector<int> _hintIndexes;

    std::vector<engine::Ref<BoardItem>> _boardItems;
    int _progress = 0;
    std::vector<engine::Vector3> _handPositions;
    std::vector<engine::Ref<BoardSocket>> _sockets;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> _placedDrawings; // per decoration entry
    engine::ListenerId _widthHook{}, _identifierHook{}, _shufflingHook{}, _completionHook{};
    bool _setupHooks = false;
    bool _playHooks = false;
};

} // namespace pairpath
