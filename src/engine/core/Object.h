#pragma once
// Base of everything the engine can destroy: scene objects and their components. Each object gets an
// ObjectId (slot + generation) so that handles can tell a live object from a destroyed one without ever
// touching freed memory. Ids are never reused: a slot's generation grows on every release.
#include <cstdint>
#include <string>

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
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    static std::size_t LiveCount();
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
