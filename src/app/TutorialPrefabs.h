#pragma once
// The tutorial's scene parts as the editor would author them: its picture set (ten fruit pictures), the
// top panel with the two rules and the row of twelve check marks, the pointing hand, the end button, and
// the drawings that show why the two unjoinable pairs can't be joined (the way the line would have to go,
// each of its three turns numbered in red).
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/values/IObservableValue.h"
#include "play/TutorialHijack.h"

#include <functional>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
} // namespace engine

namespace pairpath {

class ImageSet;

struct TutorialParts {
    engine::CanvasGroup* TopUI = nullptr;
    std::vector<engine::GameObject*> Checkers;
    engine::Button* EndTutorial = nullptr; // its parent is the panel the tutorial shows
    engine::RectTransform* Hand = nullptr;
};

// What the tutorial takes over in the game scene.
struct TutorialWiring {
    engine::GameObject* Page = nullptr; // the 1080 × 1920 page the board sits on
    float BoardBottom = 0;
    engine::Ref<GameEntryPoint> Entry;
    engine::Ref<BoardBehaviour> Board;
    engine::Ref<GamePlayer> Player;
    Framework::Utility::IObservableValue<bool>* TimerEnabled = nullptr;
    Framework::Utility::IObservableValue<int>* SelectedLevel = nullptr;
    engine::Prefab ItemTemplate; // the game's tile
    std::vector<engine::Ref<engine::Component>> DisableComponents;
};

struct TutorialPrefabs {
    static const ImageSet& PictureSet();
    // The panel, the hand and the end button on the page; all start hidden.
    static TutorialParts Build(engine::GameObject* page, float boardBottom);
    // The drawings of step 4 and step 5, placed in the cells of the 6 × 7 tutorial grid.
    static std::vector<TutorialHijack::Decorations> Drawings();
    // The tutorial's parts on the page and its TutorialHijack on `host`, wired while `host` sleeps.
    static TutorialHijack* AddTutorial(engine::GameObject* host, const TutorialWiring& wiring);
};

} // namespace pairpath
