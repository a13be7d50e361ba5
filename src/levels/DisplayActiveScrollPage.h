#pragma once
// The page indicator of the level selection ("2/3"), which also opens the paged view on the page of the
// furthest playable level: the page of the last open level before the first locked one (page 0 when
// even the first level is locked, the last page when none is). The label follows every page change of
// the view and is refreshed once the view's pages exist; with it the arrow that leads nowhere (back on
// the first page, on from the last) fades and takes no taps.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Text.h"
#include "levels/LevelSelectionBehaviour.h"

namespace pairpath {

class DisplayActiveScrollPage : public engine::Component {
public:
    static constexpr float OffArrowAlpha = 0.35f;

    struct Setup {
        engine::Ref<engine::Text> Text;
        engine::Ref<engine::HorizontalScrollSnap> ScrollSnapBase;
        engine::Ref<pairpath::LevelSelectionBehaviour> LevelSelectionBehaviour;
        engine::Ref<engine::CanvasGroup> Previous; // on the arrows; either may be left empty
        engine::Ref<engine::CanvasGroup> Next;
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
    engine::Ref<engine::CanvasGroup> _previous;
    engine::Ref<engine::CanvasGroup> _next;
    int _childCount = -1;
    bool _subscribed = false;
};

} // namespace pairpath
