#pragma once
// A reusable collector of T components: several searches add to one list, rented from ObjectListPool on
// the first search and given back on disposal. Its Inserter gathers into a buffer of its own and adds
// what it gathered to the iterator's list when it is disposed, so a caller can collect more while it
// walks the iterator without disturbing the walk.
// Invariant: the iterator and each inserter give their rented list back exactly once.
#include "engine/core/GameObject.h"
#include "framework/GetComponentUtilities.h"
#include "framework/ObjectListPool.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace Framework::Utility {

template <class T> class ComponentsIterator {
public:
    static inline const std::type_info& Type = typeid(T);

    class Inserter {
    public:
        explicit Inserter(ComponentsIterator& iterator)
            : _buffer(ObjectListPool::Rent()), _iterator(&iterator) {}
        Inserter(Inserter&& other) noexcept
            : _buffer(std::move(other._buffer)), _iterator(std::exchange(other._iterator, nullptr)) {}
        Inserter& operator=(Inserter&&) = delete;
        ~Inserter() { Dispose(); }

        void Add(T* component) { _buffer.push_back(static_cast<void*>(component)); }
        void SearchOnObject(engine::GameObject* sceneObject, bool includeInactive = false) {
            GetComponentUtilities::GetComponents<T>(Checked(sceneObject), _buffer, false, includeInactive,
                                                    false);
        }
        void SearchInObjectChildren(engine::GameObject* sceneObject, bool includeInactive = false) {
            GetComponentUtilities::GetComponents<T>(Checked(sceneObject), _buffer, true, includeInactive,
                                                    false);
        }
        void SearchInObjectParent(engine::GameObject* sceneObject, bool includeInactive = false) {
            GetComponentUtilities::GetComponents<T>(Checked(sceneObject), _buffer, true, includeInactive,
                                                    true);
        }

        // Adds the gathered components to the iterator and gives the buffer back.
        void Dispose() {
            if (!_iterator) return;
            auto& target = _iterator->List();
            target.insert(target.end(), _buffer.begin(), _buffer.end());
            ObjectListPool::Return(std::move(_buffer));
            _iterator = nullptr;
        }

    private:
        ObjectListPool::List _buffer;
        ComponentsIterator* _iterator;
    };

    ComponentsIterator() = default;
    ComponentsIterator(ComponentsIterator&& other) noexcept
        : _internalList(std::move(other._internalList)), _rented(std::exchange(other._rented, false)) {}
    ComponentsIterator& operator=(ComponentsIterator&&) = delete;
    ~ComponentsIterator() { Dispose(); }

    void SearchOnObject(engine::GameObject* sceneObject, bool includeInactive = false) {
        GetComponentUtilities::GetComponents<T>(Checked(sceneObject), List(), false, includeInactive, false);
    }
    void SearchInObjectChildren(engine::GameObject* sceneObject, bool includeInactive = false) {
        GetComponentUtilities::GetComponents<T>(Checked(sceneObject), List(), true, includeInactive, false);
    }
    void SearchInObjectParent(engine::GameObject* sceneObject, bool includeInactive = false) {
        GetComponentUtilities::GetComponents<T>(Checked(sceneObject), List(), true, includeInactive, true);
    }

    T* operator[](int i) const { return static_cast<T*>(_internalList.at(static_cast<std::size_t>(i))); }
    int GetCount() const { return static_cast<int>(_internalList.size()); }
    void Clear() { _internalList.clear(); }
    void Dispose() {
        if (_rented) ObjectListPool::Return(std::move(_internalList));
        _internalList = {};
        _rented = false;
    }
    Inserter GetInserter() { return Inserter(*this); }

private:
    ObjectListPool::List& List() {
        if (!_rented) {
            _internalList = ObjectListPool::Rent();
            _rented = true;
        }
        return _internalList;
    }
    static engine::GameObject& Checked(engine::GameObject* sceneObject) {
        if (!sceneObject) throw std::invalid_argument("sceneObject");
        return *sceneObject;
    }

    ObjectListPool::List _internalList; // rented on the first search
    bool _rented = false;
};

} // namespace Framework::Utility
