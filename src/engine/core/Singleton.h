#pragma once
// Base of the single-instance service components. The first one created becomes Instance. One created
// while Instance is set (the duplicate a reloaded first scene brings along) marks itself doNotClear and
// destroys its whole object at the end of the frame. On destruction the live instance clears Instance;
// a duplicate only clears its flag. A derived class calls Singleton<T>::Awake() before its own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T> class Singleton : public Component {
public:
    static T* Instance() { return _instance; }

protected:
    void Awake() override {
        if (_instance) {
            doNotClear = true;
            Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (doNotClear) {
            doNotClear = false;
            return;
        }
        _instance = nullptr;
    }

    bool doNotClear = false;

private:
    static inline T* _instance = nullptr;
};

} // namespace engine
