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
    if (_ownedTasks.size() >= _pruneAt) {
        std::erase_if(_ownedTasks, Finished);
        _pruneAt = std::max<std::size_t>(8, _ownedTasks.size() * 2);
    }
    _ownedTasks.push_back(std::move(frame));
}

// Oldest first: an outer frame goes before the frames it awaits, so its destructors still see them.
void TaskOwner::DestroyOwnedTasks() const {
    while (!_ownedTasks.empty()) {
        auto frames = std::exchange(_ownedTasks, {});
        for (const auto& frame : frames) {
            frame.Destroy();
        }
    }
}

std::size_t TaskOwner::OwnedTaskCount() const {
    return static_cast<std::size_t>(std::count_if(_ownedTasks.begin(), _ownedTasks.end(),
                                                  [](const Continuation& f) { return !Finished(f); }));
}

} // namespace engine
