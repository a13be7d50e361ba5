#pragma once
// The common base of the UI event handler interfaces. A component receives an event kind by deriving from
// that kind's interface; the event system delivers it to every enabled handler on the target object.
namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

} // namespace engine
