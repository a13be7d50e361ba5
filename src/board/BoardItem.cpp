/*
 * Animates a board tile by scaling its transform and passes taps on to Clicked. Scale is shared by
 * the pop-in, shrink, regrowth, picture swap and hint pulse, so the later ones complete running
 * tweens before starting their own. Match state is kept apart from it: shrinking sets no flag, and
 * taps are refused by the flag, not by the size.
 */
#include "board/BoardItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"

#include <stdexcept>

namespace pairpath {

using engine::TweenShortcuts;

namespace {
constexpr float FreeDuration = 0.5f;
constexpr float PictureSwapDuration = 0.5f;
constexpr float HintScale = 0.8f;
constexpr float HintDuration = 0.2f;
constexpr int HintLoops = 4;
} // namespace

BoardItem::~BoardItem() {
    NoteChange(); // the cell turns free as the tile goes
}

void BoardItem::Configure(const Setup& setup) {
    _border = setup.Border;
    _image = setup.Image;
    _bgImage = setup.Background;
    _updateImageDelay = setup.UpdateImageDelay;
}

void BoardItem::Awake() {
    OnCreated();
}

void BoardItem::OnCreated() {
    // Each tile pops in a little later and a little slower than its neighbours, so a new board appears
    // cell by cell in a scattered way.
    auto& t = *transform();
    t.localScale = engine::Vector3::Zero();
    // The pop-in ends between 0.2 + 0.15 = 0.35 and about 0.4 + 0.2 = 0.6 seconds after creation.
    const float duration = 0.15f + engine::Random::Range(0.0f, 0.05f);
    const float delay = 0.2f + engine::Random::Range(0.0f, 0.2f);
    TweenShortcuts::ScaleTo(t, 1.0f, duration).SetDelay(delay).SetEase(engine::Ease::OutCubic);
}

void BoardItem::OnDestroy() {
    TweenShortcuts::Kill(*transform());
}

void BoardItem::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (!enabled() || _isFree) {
        return;
    }
    Clicked.Invoke(this);
}

void BoardItem::SetFree() {
    auto& t = *transform();
    TweenShortcuts::Complete(t);
    TweenShortcuts::ScaleTo(t, 0.0f, FreeDuration);
}

void BoardItem::SetUnFree() {
    auto& t = *transform();
    TweenShortcuts::Complete(t);
    TweenShortcuts::ScaleTo(t, 1.0f, FreeDuration);
}

void BoardItem::SetSelected(bool isSelected) {
    if (auto* border = _border.Get()) {
        border->SetEnabled(isSelected);
    }
}

// The border's enabled state is the only record of selection, so a tile without a border never
// reads as selected.
bool BoardItem::IsSelected() const {
    const auto* border = _border.Get();
    return border != nullptr && border->enabled();
}

void BoardItem::UpdateImageFromIdentifier(bool animate, bool delayAnimation) {
    // This comes before the identifier check, so a missing identifier throws only once an updater
    // is set.
    if (!ImageUpdater) {
        return;
    }
    if (!_identifier) {
        throw std::logic_error("Identifier was not assigned!");
    }
    // Looked up before the shrink starts: an identifier set during the animation does not alter
    // the picture it ends with, and Picture() keeps returning the old one until then.
    engine::Sprite picture = ImageUpdater(*_identifier);
    if (!animate) {
        ShowPicture(picture);
        return;
    }
    auto& t = *transform();
    TweenShortcuts::Complete(t);
    engine::Ref<BoardItem> self(this);
    TweenShortcuts::ScaleTo(t, 0.0f, PictureSwapDuration)
        .SetEase(engine::Ease::InExpo)
        .SetDelay(delayAnimation ? _updateImageDelay : 0.0f)
        .OnComplete([self, picture] {
            if (auto* item = self.Get()) {
                item->ShowPicture(picture);
                TweenShortcuts::ScaleTo(*item->transform(), 1.0f, PictureSwapDuration);
            }
        });
}

void BoardItem::ShowHint() {
    auto& t = *transform();
    TweenShortcuts::Complete(t);
    // A completed shrink leaves the scale at 0, and the yoyo returns to the scale it started from.
    t.localScale = engine::Vector3::One();
    // Four loops run 1 to 0.8 to 1 to 0.8 to 1 in 4 * 0.2 = 0.8 seconds; an odd count would end at
    // 0.8.
    TweenShortcuts::ScaleTo(t, HintScale, HintDuration).SetLoops(HintLoops, engine::LoopType::Yoyo);
}

void BoardItem::SetColor(engine::Color color) {
    if (auto* background = _bgImage.Get()) {
        background->color = color;
    }
}

const engine::Sprite& BoardItem::Picture() const {
    return _picture;
}

void BoardItem::ShowPicture(const engine::Sprite& picture) {
    // Stored even when there is no image to draw it, so Picture() still answers.
    _picture = picture;
    if (auto* image = _image.Get()) {
        image->sprite = picture;
    }
}

} // namespace pairpath
