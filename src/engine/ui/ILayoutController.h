#pragma once
// Something that sets rectangle sizes and positions during a layout pass: widths first (SetLayoutHorizontal,
// top-down), then heights (SetLayoutVertical). The rebuilder compares LayoutSignature() once per frame:
// it sums up every input that can move the result (settings, the own rectangle, the children that count),
// and a change queues one rebuild for the frame instead of one per change.
#include <cstdint>

namespace engine {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual std::uint64_t LayoutSignature() const = 0;
};

} // namespace engine
