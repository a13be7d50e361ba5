#pragma once
// The page indicator of the level selection ("2/3"), which also opens the paged view on the page of the
// furthest playable level: the page of the last open level before the first locked one (page 0 when
// even the first level is locked, the last page when none is). The label follows every page change of
// the view and is refreshed once the view's pages exist; with it the arrow that leads nowhere (back on
// the first page, on from the last) fades and takes no presses; the focus can still move off it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "levels/LevelSelectionBehaviour.h"

namespace pairpath {

class DisplayActiveScrollPage : public engine::Component {
public:
    static constexpr float OffArrowAlpha = 0.35f;

    // A page-turning arrow: the control, and the group that fades it with its glyph.
    struct Arrow {
        engine::Ref<engine::Selectable> Control;
        engine::Ref<engine::CanvasGroup> Fade;
    };
    struct Setup {
        engine::Ref<engine::Text> Text;
        engine::Ref<engine::HorizontalScrollSnap> ScrollSnapBase;
        engine::Ref<pairpath::LevelSelectionBehaviour> LevelSelectionBehaviour;
        Arrow Previous; // either may be left empty
        Arrow Next;
    };
    void Configure(const Setup& setup);

    // Moves the view to the page and shows it.
    void Change(int page);
    // Shows the page as "{page + 1}/{pages}" and switches the arrows.
    void Changed(int page);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::HorizontalScrollSnap> _scrollSnapBase;
    engine::Ref<LevelSelectionBehaviour> _levelSelectionBehaviour;
    Arrow _previous;
    Arrow _next;
    int _childCount = -1;
    bool _subscribed = false;
};

} // namespace pairpath
