#include "board/BoardLineDrawer.h"

#include "engine/async/Await.h"
#include "engine/async/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UILineRenderer.h"

namespace pairpath {

using engine::Ref;
using engine::TweenShortcuts;
using engine::Vector2;

namespace {

constexpr float Arrived = 0.01f;

Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    const Vector2 delta = to - from;
    const float distance = delta.Magnitude();
    if (distance <= maxStep || distance == 0) {
        return to;
    }
    return from + delta * (maxStep / distance);
}

} // namespace

void BoardLineDrawer::Configure(const Setup& setup) {
    _lineRenderer = setup.LineRenderer;
    _lineFillSpeed = setup.LineFillSpeed;
    _fadeOutDelay = setup.FadeOutDelay;
    _fadeOutDuration = setup.FadeOutDuration;
    _fadeInDuration = setup.FadeInDuration;
}

Vector2 BoardLineDrawer::GetPoint(BoardSocket& socket) const {
    return engine::RectTransformUtility::RectCenterIn(socket.rectTransform(), *_lineRenderer->transform());
}

engine::Task<> BoardLineDrawer::DrawPathAsync(std::vector<Ref<BoardSocket>> path, engine::Color color,
                                              std::function<void(BoardSocket&)> pointReached) {
    if (path.empty() || !_lineRenderer || !path.front()) {
        co_return;
    }
    // The drawer's own task: it goes with the drawer. The line renderer and the cells are other objects.
    Ref<engine::UILineRenderer> line = _lineRenderer;
    line->color = color.WithAlpha(0);
    TweenShortcuts::ColorTo(*line, color, _fadeInDuration);

    std::vector<Vector2> points{GetPoint(*path.front())};
    line->SetPoints(points);
    pointReached(*path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (!line || !path[i]) {
            co_return;
        }
        const Vector2 end = GetPoint(*path[i]);
        points.push_back(points[i - 1]);
        // The head moves once a frame, this one included, by the distance the speed allows; a cell counts
        // as reached on the frame after the head got there, so no frame moves the head more than one step.
        while (Vector2::Distance(points.back(), end) > Arrived) {
            points.back() = MoveTowards(points.back(), end, _lineFillSpeed * engine::Time::deltaTime());
            line->SetPoints(points);
            co_await engine::NextFrame();
            if (!line) {
                co_return;
            }
        }
        points.back() = end;
        line->SetPoints(points);
        if (path[i]) {
            pointReached(*path[i]);
        }
    }
    if (!line) {
        co_return;
    }
    TweenShortcuts::ColorTo(*line, color.WithAlpha(0), _fadeOutDuration)
        .SetDelay(_fadeOutDelay)
        .OnComplete([self = Ref<BoardLineDrawer>(this)] {
            if (auto* drawer = self.Get()) {
                drawer->FadeComplete();
            }
        });
}

void BoardLineDrawer::FadeComplete() {
    engine::Destroy(gameObject());
}

} // namespace pairpath
