#pragma once
// A global stack of scratch lists, so that the frequent component queries fill a reused list instead of
// allocating one per query. The most recently returned list is rented first; returned lists keep their
// grown storage. Renting and returning are constant time except when the holding array doubles.
// Invariant: Count() <= Capacity() == the holding array's length; the pool only grows, except through
// Clear(). Main thread only.
#include <utility>
#include <vector>

namespace Framework::Utility {

class ObjectListPool {
public:
    // A general object list: queries keep their typed pointers in it and cast them back.
    using List = std::vector<void*>;
    static constexpr int InitialCapacity = 32;
    static constexpr int ListCapacity = 32;

    ObjectListPool() = delete;

    // The list on top of the stack, or a new empty one with room for 32 elements.
    static List Rent() {
        if (_count > 0) {
            auto& slot = _buffer[static_cast<std::size_t>(--_count)];
            return std::exchange(slot, List{});
        }
        List list;
        list.reserve(ListCapacity);
        return list;
    }

    // Empties the list (keeping its storage) and pushes it, doubling the holding array when full.
    static void Return(List&& list) {
        if (_count == _capacity) Grow();
        list.clear();
        _buffer[static_cast<std::size_t>(_count++)] = std::move(list);
    }

    // Forgets every held list.
    static void Clear();

    static int Count() { return _count; }
    static int Capacity() { return _capacity; }

private:
    static void Grow();

    static inline std::vector<List> _buffer = std::vector<List>(InitialCapacity);
    static inline int _capacity = InitialCapacity;
    static inline int _count = 0;
};

} // namespace Framework::Utility
