#pragma once
// A scene agent that asks for something to be shown or hidden at fixed moments: _startMode on its first
// active frame, _enableMode each time it is enabled (and the inverse each time it is disabled). A delayed
// show is one named call of Show() after the delay; Show() and Hide() both cancel a pending one.
#include "engine/core/Component.h"

namespace RizuvEzarez {

class FrameworkAgent : public engine::Component {
public:
    enum class StartMode { Nothing = 0, Show = 1, Hide = 2, ShowDelayed = 3 };

    StartMode _startMode = StartMode::Show;
    StartMode _enableMode = StartMode::Nothing;
    float _defaultDelay = 5;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Action(StartMode mode, bool inverse);
    void ShowDelayed();
    void ShowDelayed(float delay);
    virtual void Show();
    virtual void Hide();
};

} // namespace RizuvEzarez
