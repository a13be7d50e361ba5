/*
 * Keeps weak records of the frames an owner started and destroys those still alive on request.
 */
#include "engine/async/TaskOwner.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool Finished(const Continuation& frame) {
    auto life = frame.Life.lock();
    return !life || life->Gone;
}

} // namespace

void TaskOwner::Adopt(Continuation frame) const {
    if (!_owned) {
        _owned = std::make_unique<Frames>();
    }
    auto& owned = *_owned;
    if (owned.List.size() >= owned.PruneAt) {
        std::erase_if(owned.List, Finished);
        // Doubling spreads the cost of pruning: 20 survivors put the next sweep at 40 entries, 3
        // survivors at 8.
        owned.PruneAt = std::max<std::size_t>(8, owned.List.size() * 2);
    }
    owned.List.push_back(std::move(frame));
}

// Oldest first: an outer frame goes before the frames it awaits, so its destructors still see them.
void TaskOwner::DestroyOwnedTasks() const {
    // A destructor run by Destroy may start another task here, so the list is detached before
    // iterating and checked again until it stays empty.
    while (_owned && !_owned->List.empty()) {
        auto frames = std::exchange(_owned->List, {});
        for (const auto& frame : frames) {
            frame.Destroy();
        }
    }
}

std::size_t TaskOwner::OwnedTaskCount() const {
    if (!_owned) {
        return 0;
    }
    const auto& list = _owned->List;
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const Continuation& f) { return !Finished(f); }));
}

} // namespace engine
