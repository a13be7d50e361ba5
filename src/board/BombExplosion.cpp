/*
 * Builds a short-lived effect object whenever the bomb on the same object raises its event. Start
 * subscribes and OnDestroy unsubscribes; Explode creates the parent object, places it, fills it
 * with tweened discs and sound, then schedules its destruction. The effect normally sits outside
 * the tile's own hierarchy, so it can outlast the tile.
 */
#include "board/BombExplosion.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pairpath {

using engine::Color;
using engine::GameObject;
using engine::TweenShortcuts;
using engine::Vector2;

namespace {

constexpr Color FlashColor = Color::FromRgb(0xFFB347);
constexpr Color SparkColor = Color::FromRgb(0xFF5A3C);

engine::Image* Disc(GameObject* parent, const char* name, Vector2 size, Color color) {
    auto* object = GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = engine::BuiltinSprites::Circle();
    image->color = color;
    // Discs spread over neighbouring tiles, so they must not catch the input meant for those.
    image->raycastTarget = false;
    return image;
}

} // namespace

// Right after the board's grid of cells among its siblings: over every tile, under the lines, stars,
// bars and popups drawn later.
void BombExplosion::PlaceAboveTheBoard(GameObject& effect) const {
    auto* grid = GetComponentInParent<engine::GridLayoutGroup>();
    GameObject* cells = grid ? grid->gameObject() : nullptr;
    if (cells && cells->parent()) {
        effect.SetParent(cells->parent());
        effect.SetSiblingIndex(cells->GetSiblingIndex() + 1);
        return;
    }
    // Without a grid that has a parent, the effect goes last among the tile's siblings, or inside
    // the tile itself when that has no parent.
    effect.SetParent(gameObject()->parent() ? gameObject()->parent() : gameObject());
    effect.SetAsLastSibling();
}

void BombExplosion::Start() {
    _bomb = GetComponent<BombBoardItem>();
    // Without a bomb nothing is subscribed, yet Explode can still be called directly, as it reads
    // only the transform.
    if (auto* bomb = _bomb.Get()) {
        bomb->Exploded.Add(this, &BombExplosion::Explode);
    }
}

void BombExplosion::OnDestroy() {
    if (auto* bomb = _bomb.Get()) {
        bomb->Exploded.Remove(this, &BombExplosion::Explode);
    }
}

void BombExplosion::Explode() {
    auto& tile = *transform();
    auto* effect = GameObject::Create("Explosion", nullptr);
    PlaceAboveTheBoard(*effect);
    effect->transform().sizeDelta = tile.size();
    effect->transform().SetPosition(tile.position());
    _effect = effect;

    // The longer side keeps the flash round on a tile that is not square.
    const float size = std::max(tile.size().x, tile.size().y);
    auto* flash = Disc(effect, "Flash", {size, size}, FlashColor);
    flash->transform()->localScale = {0.3f, 0.3f, 1};
    // Growth ends at 60% of the duration, 0.3 of 0.5 seconds, while the fade runs to the end.
    TweenShortcuts::ScaleTo(*flash->transform(), 2.2f, Duration * 0.6f).SetEase(engine::Ease::OutCubic);
    TweenShortcuts::FadeTo(*flash, 0, Duration).SetEase(engine::Ease::InQuad);

    for (int i = 0; i < Sparks; ++i) {
        const float angle =
            2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(Sparks);
        auto* spark = Disc(effect, "Spark", {size * 0.16f, size * 0.16f}, SparkColor);
        // Directions are evenly spaced, 36 degrees apart for ten sparks. With a size of 100 and a
        // reach of 1.6, the first spark ends at (160, 0).
        const Vector2 to{std::cos(angle) * size * Reach, std::sin(angle) * size * Reach};
        TweenShortcuts::AnchorPosTo(*spark->transform(), to, Duration).SetEase(engine::Ease::OutQuad);
        TweenShortcuts::FadeTo(*spark, 0, Duration).SetEase(engine::Ease::InCubic);
    }
    // The sound plays from the effect, so the effect stays until the sound has ended too.
    float lifetime = Duration;
    if (auto clip = engine::AudioClip::Load(Sound)) {
        effect->AddComponent<engine::AudioSource>()->PlayOneShot(clip);
        lifetime = std::max(lifetime, clip->length());
    }
    // The callback holds its own reference rather than reading _effect, which a later explosion
    // replaces. The check covers an effect destroyed before the delay ends.
    engine::Ref<GameObject> done = effect;
    engine::Tweens::DelayedCall(lifetime, [done] {
        if (auto* object = done.Get()) {
            engine::Destroy(object);
        }
    });
}

} // namespace pairpath
