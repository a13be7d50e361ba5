#pragma once
// Sizes its own rectangle to the layout sizes of its object (a label's text, a group's content), per
// axis: left alone, its min size or its preferred size. The anchors and pivot stay: the rectangle grows
// away from the pivot.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutSelfController.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { HandleSelfFittingAlongAxis(0); }
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }
    std::uint64_t LayoutSignature() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
};

} // namespace engine
