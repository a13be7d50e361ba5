#pragma once
// Base of everything the engine can destroy: scene objects and their components. Each object gets an
// ObjectId (slot + generation) so that handles can tell a live object from a destroyed one without ever
// touching freed memory. Ids are never reused: a slot's generation grows on every release.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t Slot = 0;
    std::uint32_t Generation = 0; // 0 is never a live generation
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNone() const { return Generation == 0; }
};

class Object;

// The process-wide table behind ObjectId. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Release(ObjectId id);
    // Inline and without a guard variable: every handle access comes through here, the board searches
    // thousands of times a frame.
    static Object* Resolve(ObjectId id) {
        if (id.Slot >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.Slot];
        return slot.generation == id.Generation ? slot.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    static std::size_t LiveCount() { return _live; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    // Constant-initialized, so objects made during static initialization find the table ready, and it
    // outlives every object destroyed at exit.
    static constinit inline std::vector<Slot> _slots;
    static constinit inline std::vector<std::uint32_t> _free;
    static constinit inline std::size_t _live = 0;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId GetInstanceID() const { return _id; }
    // True until the object is freed: also while its Destroy is pending and during its OnDisable and
    // OnDestroy. Once it is false the object is being freed, so only a Ref can ask this across frames.
    bool IsAlive() const { return !_id.IsNone(); }

protected:
    // Releases the id as the object is freed (after its teardown), so every handle to it turns false.
    void ReleaseId();

private:
    ObjectId _id;
};

} // namespace engine
