/*
 * Fills one row of the picture-set panel from the set given to Init. Enabling the row only
 * schedules the fill; InitElement later sets the background and label, then measures the strip and
 * rebuilds its previews. Init has to come before the delay runs out, or the row stays unfilled
 * until InitElement runs again.
 */
#include "levels/ImageSetElement.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace pairpath {

namespace {
constexpr const char* InitElementName = "InitElement";
}

int ImageSetElement::PreviewCount(float width, float height) {
    // A strip no taller than minus the gap has no largest count (every k fits); it gets none. A flat
    // strip (height 0) still follows the rule: its gaps alone decide.
    if (double{height} + PreviewGap <= 0) {
        return 0;
    }
    // k·h + 5(k − 1) < w  ⇔  k < (w + 5) / (h + 5); the largest such integer.
    double limit = (double{width} + PreviewGap) / (double{height} + PreviewGap);
    // Ceiling minus one, rather than floor, keeps an exact fit out: height 20 and width 95 give
    // 100 / 25 = 4, so 3 previews; width 100 gives 4.2, so 4.
    int k = static_cast<int>(std::ceil(limit)) - 1;
    return std::max(k, 0);
}

void ImageSetElement::OnEnable() {
    Invoke(InitElementName, 0.1f, [this] { InitElement(); });
}

void ImageSetElement::OnDestroy() {
    CancelInvoke(InitElementName);
}

void ImageSetElement::ClearPreviews() {
    for (const auto& preview : _previews) {
        if (auto* object = preview.Get()) {
            engine::Destroy(object);
        }
    }
    _previews.clear();
}

void ImageSetElement::InitElement() {
    if (!_set) {
        return;
    }
    if (auto* background = bgExclusive.Get()) {
        background->gameObject()->SetActive(_set->IsExclusive);
    }
    if (auto* label = nameLabel.Get()) {
        label->text = _set->Name();
    }
    auto* strip = previewParent.Get();
    if (!strip) {
        return;
    }
    ClearPreviews();
    auto size = strip->size();
    // Asking for the sprites can load them, so this waits until there is a strip to fill.
    const auto& sprites = _set->Sprites();
    int count = std::min(PreviewCount(size.x, size.y), static_cast<int>(sprites.size()));
    for (int i = 0; i < count; ++i) {
        auto* preview = engine::Instantiate(previewTemplate, strip->gameObject());
        preview->transform().localScale = engine::Vector3::One();
        // Recorded before the child checks, so a frame without the expected children is still
        // destroyed by the next refill.
        _previews.emplace_back(preview);
        if (preview->childCount() == 0) {
            continue;
        }
        auto* background = preview->GetChild(0);
        if (auto* tint = background->GetComponent<engine::Image>()) {
            tint->color = _set->color;
        }
        if (background->childCount() == 0) {
            continue;
        }
        if (auto* picture = background->GetChild(0)->GetComponent<engine::Image>()) {
            picture->sprite = sprites[static_cast<std::size_t>(i)];
        }
    }
}

} // namespace pairpath
