#include "board/BombBoardItem.h"

#include "board/BombAnimation.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace pairpath {

void BombBoardItem::ConfigureBomb(const BombSetup& setup) {
    _fillImage = setup.FillImage;
    _bombAnimation = setup.Animation;
    _totalSecondsToExplode = setup.TotalSecondsToExplode;
}

void BombBoardItem::OnCreated() {
    // No pop-in: the bomb shows at its template's scale at once and starts counting.
    _secondsToExplode = _totalSecondsToExplode;
    ShowRemaining();
    _shouldTick = true;
}

bool BombBoardItem::IsPaused() const {
    const auto state = GameStateSource.Invoke();
    return state && *state == GameState::Paused;
}

void BombBoardItem::Update() {
    // A matched bomb is free at once, though its countdown is stopped only when the match's line reaches
    // it: it never explodes in between.
    if (IsFree() || IsPaused() || _secondsToExplode == 0 || !_shouldTick) {
        return;
    }
    // However many seconds a long frame covers, the count drops by one per frame.
    if (_ticker.UpdateTicks(engine::Time::deltaTime()) == 0) {
        return;
    }
    --_secondsToExplode;
    ShowRemaining();
    if (_secondsToExplode == 0) {
        Exploded.Invoke();
    }
}

void BombBoardItem::ShowRemaining() {
    if (auto* fill = _fillImage.Get()) {
        fill->fillAmount = _totalSecondsToExplode > 0 ? static_cast<float>(_secondsToExplode) /
                                                            static_cast<float>(_totalSecondsToExplode)
                                                      : 0.0f;
    }
}

void BombBoardItem::DisableBomb() {
    _shouldTick = false;
    if (auto* fill = _fillImage.Get()) {
        fill->gameObject()->SetActive(false);
    }
    if (auto* animation = _bombAnimation.Get()) {
        animation->Complete();
        animation->Kill();
    }
    transform()->localEulerAngles = engine::Vector3::Zero();
}

void BombBoardItem::SetFree() {
    BoardItem::SetFree();
    DisableBomb();
}

void BombBoardItem::SetUnFree() {
    BoardItem::SetUnFree();
    _shouldTick = true;
    if (auto* fill = _fillImage.Get()) {
        fill->gameObject()->SetActive(true);
    }
}

} // namespace pairpath
