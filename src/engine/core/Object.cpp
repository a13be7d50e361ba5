/*
 * Registers each object in the slot table on construction and frees its slot on destruction,
 * reusing free slots before growing the table.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back({});
    }
    _slots[slot].object = object;
    ++_live;
    return {slot, _slots[slot].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    // A none or outdated id is ignored, so the destructor may call ReleaseId again after an
    // earlier release.
    if (id.IsNone() || id.Slot >= _slots.size() || _slots[id.Slot].generation != id.Generation) {
        return;
    }
    auto& s = _slots[id.Slot];
    s.object = nullptr;
    ++s.generation;
    // Generation 0 means none, so a counter that wraps restarts at 1.
    if (s.generation == 0) {
        s.generation = 1;
    }
    _free.push_back(id.Slot);
    --_live;
}

Object::Object() : _id(ObjectRegistry::Register(this)) {}

Object::~Object() {
    ReleaseId();
}

void Object::ReleaseId() {
    ObjectRegistry::Release(_id);
    _id = {};
}

} // namespace engine
