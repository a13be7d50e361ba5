#pragma once
// Lays the level screen out for the window's shape (LevelScreenArrangement) and again whenever the
// window turns from portrait to landscape or back, or the tutorial starts or ends. In a portrait window
// it leaves the page as the game scene authored it; elsewhere it moves the parts, grows the board area
// and its cells (the grid's spacing grows with them, so a level keeps its tile columns), moves the top
// bar's slide along with the bar. After any change of the window's size the tutorial's hand points again
// at its tiles.
//
// The parts all hang from 1080 x 1920 pages centred on the canvas (the game's page and the message
// layer's), so one offset turns window places into page places. A layout waits while the board shakes:
// the shake brings the board back to where it stood when it began.
#include "app/LevelScreenArrangement.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <array>
#include <vector>

namespace engine {
class Canvas;
class GridLayoutGroup;
} // namespace engine

namespace pairpath {

class AnimateAnchoredPosition;
class ShakeAnimation;
class TutorialDressing;
class TutorialHijack;

class LevelScreenLayout : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::Canvas> Canvas; // the root canvas, whose size is the window's
        engine::Ref<engine::RectTransform> TopBar;
        engine::Ref<AnimateAnchoredPosition> TopBarSlide;
        engine::Ref<engine::RectTransform> BoardPanel;
        engine::Ref<engine::GridLayoutGroup> BoardArea;
        engine::Ref<ShakeAnimation> BoardShake;
        engine::Ref<engine::RectTransform> Message; // the label over the board's middle
        std::array<engine::Ref<engine::RectTransform>, 3> Aids;
        // The rules panel and the end button: they keep their places relative to each other.
        std::vector<engine::Ref<engine::RectTransform>> TutorialParts;
        engine::Ref<engine::RectTransform> MessageStack;
        engine::Ref<TutorialDressing> Tutorial;
        engine::Ref<TutorialHijack> TutorialHand; // its hand points at tiles that move
    };

    // Before the object first wakes, with the parts where the game scene authored them.
    void Configure(Setup setup);

    // What is laid out now; the page as authored until the first frame's layout.
    const LevelScreenArrangement& Current() const { return _current; }
    // The window's size in canvas units, as of this frame's layout.
    engine::Vector2 WindowSize() const;

    void LateUpdate() override;

private:
    bool InTutorial() const;
    void Apply(const LevelScreenArrangement& arrangement);
    void PlaceBoard(const LevelScreenArrangement& arrangement);
    void SizeCells();
    void PointTheHandAgain();

    Setup _setup;
    LevelScreenArrangement _current;
    bool _currentTutorial = false;
    engine::Vector2 _screen; // the screen's pixels at the last layout
    // Each tutorial part's top-left corner from the portrait page's TutorialTop.
    std::vector<engine::Vector2> _tutorialOffsets;
};

} // namespace pairpath
