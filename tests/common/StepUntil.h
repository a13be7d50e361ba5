#pragma once
// Steps an engine frame by frame until a condition holds, letting downloads from a loopback server
// finish in between (it waits for the HTTP worker, never sleeps blindly). False when the condition still
// fails after maxFrames.
#include "engine/core/Engine.h"
#include "engine/net/Http.h"

#include <chrono>
#include <functional>

namespace testing_support {

inline bool StepUntil(engine::Engine& engine, const std::function<bool()>& condition, int maxFrames = 600) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition()) {
            return true;
        }
        if (engine::Http::PendingCount() > 0) {
            engine::Http::WaitForCompletion(std::chrono::milliseconds(20));
        }
        engine.Step(1.0 / 60.0);
    }
    return condition();
}

// Steps until no download is pending and a few more frames have run (continuations resume a frame later).
inline void SettleDownloads(engine::Engine& engine, int maxFrames = 600) {
    StepUntil(
        engine, [] { return engine::Http::PendingCount() == 0; }, maxFrames);
    engine.RunFrames(3);
}

} // namespace testing_support
