#pragma once
// Walks a scene's root objects in scene order through a list rented from ObjectListPool:
//
//   for (engine::GameObject* root : SceneExtensions::IterateRoots(&scene).GetEnumerator()) ...
//
// Creating the enumerator fails with std::invalid_argument "scene is not valid!" for a scene that is not
// loaded. (The engine always plays, so the editor-only "The scene is not loaded." case cannot arise.)
// Invariant: the enumerator gives its list back exactly once.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/ObjectListPool.h"

#include <cstddef>
#include <utility>

namespace Framework::Utility {

class RootsIterator {
public:
    class Enumerator {
    public:
        explicit Enumerator(const engine::Scene& scene);
        Enumerator(Enumerator&& other) noexcept
            : _internalList(std::move(other._internalList)), _index(other._index),
              _rented(std::exchange(other._rented, false)) {}
        Enumerator& operator=(Enumerator&&) = delete;
        ~Enumerator() { Dispose(); }

        bool MoveNext() { return ++_index < static_cast<long>(_internalList.size()); }
        engine::GameObject* Current() const { return At(static_cast<std::size_t>(_index)); }
        void Dispose() {
            if (_rented) ObjectListPool::Return(std::move(_internalList));
            _rented = false;
        }

        class Iterator {
        public:
            explicit Iterator(void* const* at) : _at(at) {}
            engine::GameObject* operator*() const { return static_cast<engine::GameObject*>(*_at); }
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
        engine::GameObject* At(std::size_t i) const {
            return static_cast<engine::GameObject*>(_internalList[i]);
        }

        ObjectListPool::List _internalList;
        long _index = -1;
        bool _rented = true;
    };

    explicit RootsIterator(const engine::Scene* scene) : _scene(scene) {}
    Enumerator GetEnumerator() const;

private:
    const engine::Scene* _scene;
};

} // namespace Framework::Utility
