#pragma once
// What every UI event carries to its handlers: a flag a handler sets to say it dealt with the event
// (later handlers may look at it), and the object that had keyboard focus when the event was sent.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool used = false;
    Ref<GameObject> selectedObject;

    void Use() { used = true; }
    void Reset() { used = false; }
};

} // namespace engine
