#pragma once
// Marks a plain object (not a scene component) that wants a share of the frame through LifeCycleEvents.
// The frame kinds extend it virtually, so one object may take both and still be one listener.
namespace Framework::Utility {

class ILifeCycleEvent {
public:
    virtual ~ILifeCycleEvent() = default;

protected:
    ILifeCycleEvent() = default;
    ILifeCycleEvent(const ILifeCycleEvent&) = default;
    ILifeCycleEvent& operator=(const ILifeCycleEvent&) = default;
};

} // namespace Framework::Utility
