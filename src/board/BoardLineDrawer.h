#pragma once
// The connection line of a match. It fades in, grows from the first cell of the path to the last with its
// head travelling at _lineFillSpeed units per second through the cell centres, reports each cell as the
// head reaches it, then waits a moment, fades out and destroys its object. Its points live in the line's
// own rectangle space, so the line can sit anywhere above the board.
#include "board/BoardSocket.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <vector>

namespace engine {
class UILineRenderer;
}

namespace pairpath {

class BoardLineDrawer : public engine::Component {
public:
    struct Setup {
        engine::Ref<engine::UILineRenderer> LineRenderer;
        float LineFillSpeed = 4000;
        float FadeOutDelay = 0.5f;
        float FadeOutDuration = 0.3f;
        float FadeInDuration = 0.3f;
    };

    void Configure(const Setup& setup);

    // Grows the line along the path, calling pointReached(cell) for the first cell at once and for every
    // other one when the head arrives. Completes when the fade-out has been started. A line destroyed
    // meanwhile (the board was cleaned) stops there.
    engine::Task<> DrawPathAsync(std::vector<engine::Ref<BoardSocket>> path, engine::Color color,
                                 std::function<void(BoardSocket&)> pointReached);
    // Destroys the line's object (the end of the fade-out).
    void FadeComplete();

    float LineFillSpeed() const { return _lineFillSpeed; }

private:
    engine::Vector2 GetPoint(BoardSocket& socket) const;

    engine::Ref<engine::UILineRenderer> _lineRenderer;
    float _lineFillSpeed = 4000;
    float _fadeOutDelay = 0.5f;
    float _fadeOutDuration = 0.3f;
    float _fadeInDuration = 0.3f;
};

} // namespace pairpath
