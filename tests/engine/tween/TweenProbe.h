#pragma once
// A value for tweens to move in tests, counting the writes, and a helper that steps a manager's clock.
#include "engine/tween/TweenManager.h"

#include <functional>
#include <string>
#include <vector>

namespace tween_test {

template <class T> struct Probe {
    T Value{};
    int Writes = 0;

    explicit Probe(T initial = T{}) : Value(initial) {}
    std::function<T()> Getter() {
        return [this] { return Value; };
    }
    std::function<void(T)> Setter() {
        return [this](T v) {
            Value = v;
            ++Writes;
        };
    }
};

// Advances scaled and unscaled time alike, `frames` times.
inline void Step(engine::TweenManager& manager, float seconds, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
        manager.Update(seconds, seconds);
    }
}

// Collects named events in the order they happen.
struct Journal {
    std::vector<std::string> Events;
    std::function<void()> Note(std::string name) {
        return [this, name] { Events.push_back(name); };
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }
};

} // namespace tween_test
