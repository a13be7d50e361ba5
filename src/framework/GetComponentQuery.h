#pragma once
// A component query that has not searched yet: what to search (an object, its subtree or its ancestors)
// and whether inactive objects count. Its Enumerator searches once, into a list rented from
// ObjectListPool, and gives the list back when it is disposed or goes out of scope:
//
//   for (Image* image :
//   SceneObjectGetComponentsExtensions::ComponentsInChildrenQuery<Image>(root).GetEnumerator())
//       ...
//
// Invariant: an Enumerator holds its rented list until disposed, and disposes at most once.
#include "engine/core/GameObject.h"
#include "framework/GetComponentUtilities.h"
#include "framework/ObjectListPool.h"

#include <cstddef>
#include <typeinfo>
#include <utility>

namespace Framework::Utility {

template <class T> class GetComponentQuery {
public:
    class Enumerator {
    public:
        static inline const std::type_info& Type = typeid(T);

        explicit Enumerator(ObjectListPool::List list) : _internalList(std::move(list)) {}
        Enumerator(Enumerator&& other) noexcept
            : _internalList(std::move(other._internalList)), _index(other._index),
              _rented(std::exchange(other._rented, false)) {}
        Enumerator& operator=(Enumerator&&) = delete;
        Enumerator(const Enumerator&) = delete;
        ~Enumerator() { Dispose(); }

        bool MoveNext() { return ++_index < static_cast<long>(_internalList.size()); }
        T* Current() const { return At(static_cast<std::size_t>(_index)); }
        int Count() const { return static_cast<int>(_internalList.size()); }
        void Dispose() {
            if (_rented) ObjectListPool::Return(std::move(_internalList));
            _rented = false;
        }

        class Iterator {
        public:
            explicit Iterator(void* const* at) : _at(at) {}
            T* operator*() const { return static_cast<T*>(*_at); }
            Iterator& operator++() {
                ++_at;
                return *this;
            }
            bool operator==(const Iterator&) const = default;

        private:
            void* const* _at;
        };
        Iterator begin() const { return Iterator(_internalList.data()); }
        Iterator end() const { return Iterator(_internalList.data() + _internalList.size()); }

    private:
        T* At(std::size_t i) const { return static_cast<T*>(_internalList[i]); }

        ObjectListPool::List _internalList;
        long _index = -1;
        bool _rented = true;
    };

    GetComponentQuery(engine::GameObject& sceneObject, bool recursive, bool includeInactive, bool reverse)
        : _sceneObject(&sceneObject), _recursive(recursive), _includeInactive(includeInactive),
          _reverse(reverse) {}

    Enumerator GetEnumerator() const {
        auto list = ObjectListPool::Rent();
        GetComponentUtilities::GetComponents<T>(*_sceneObject, list, _recursive, _includeInactive, _reverse);
        return Enumerator(std::move(list));
    }

private:
    engine::GameObject* _sceneObject;
    bool _recursive;
    bool _includeInactive;
    bool _reverse;
};

} // namespace Framework::Utility
