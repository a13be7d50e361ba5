#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    auto& t = GetTable();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].object = object;
    ++t.live;
    return {slot, t.slots[slot].generation};
}

void ObjectRegistry::Release(ObjectId id) {
    auto& t = GetTable();
    if (id.IsNone() || id.Slot >= t.slots.size() || t.slots[id.Slot].generation != id.Generation) {
        return;
    }
    auto& s = t.slots[id.Slot];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) {
        s.generation = 1;
    }
    t.free.push_back(id.Slot);
    --t.live;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    auto& t = GetTable();
    if (id.Slot >= t.slots.size()) {
        return nullptr;
    }
    const auto& s = t.slots[id.Slot];
    return s.generation == id.Generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return GetTable().live;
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
