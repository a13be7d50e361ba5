#pragma once
// Reuses scene components instead of creating and destroying them (the toast messages are pooled this
// way). Entries keep creation order, so the oldest free item is handed out first; EnableObject and
// DisableObject let the owner show and hide items as they are handed out and released.
// Invariant: the pool never destroys an item; an item destroyed from outside silently leaves the pool at
// the next call that hands out or releases, and is never handed out again.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/log/Assert.h"

#include <functional>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace Framework::Utility {

template <class T> class GenericObjectPool {
public:
    struct PoolItem {
        engine::Ref<T> Item;
        bool Active = false;
        bool IsLive() const { return static_cast<bool>(Item); }
    };

    std::vector<PoolItem> PoolItems;
    engine::Event<T*> DisableObject;
    engine::Event<T*> EnableObject;

    // The first free item (in creation order) that isOk accepts, else a new one from createInstance.
    // Throws std::invalid_argument "createInstance" when there is no factory.
    T* GetOrCreateObject(const std::function<T*()>& createInstance,
                         const std::function<bool(T*)>& isOk = {}) {
        if (!createInstance) throw std::invalid_argument("createInstance");
        DropDestroyed();
        for (auto& entry : PoolItems) {
            if (entry.Active) continue;
            T* item = entry.Item.Get();
            if (isOk && !isOk(item)) continue;
            entry.Active = true;
            EnableObject.Invoke(item);
            return item;
        }
        T* item = createInstance();
        PAIRPATH_ASSERT(item, "createInstance gave no item");
        PoolItems.push_back({engine::Ref<T>(item), true});
        EnableObject.Invoke(item);
        return item;
    }

    // Marks obj free, raising DisableObject before the mark (also for an item that was free already).
    // False, with nothing raised, when obj belongs to no entry. Throws std::invalid_argument "obj" for an
    // absent or destroyed item.
    bool ReleaseObject(engine::Ref<T> obj) {
        if (!obj) throw std::invalid_argument("obj");
        DropDestroyed();
        if (!Find(obj)) return false;
        DisableObject.Invoke(obj.Get());
        // Found again: a listener may have changed the pool while it was told.
        if (auto* entry = Find(obj)) entry->Active = false;
        return true;
    }

    // Marks every entry free, each before raising DisableObject for it.
    void ReleaseAll() {
        DropDestroyed();
        for (std::size_t i = 0; i < PoolItems.size(); ++i) {
            PoolItems[i].Active = false;
            engine::Ref<T> item = PoolItems[i].Item;
            if (item) DisableObject.Invoke(item.Get());
        }
    }

    // The items handed out and not destroyed, in pool order, evaluated as the caller walks them.
    auto ActiveElements() const {
        return PoolItems | std::views::filter([](const PoolItem& e) { return e.Active && e.IsLive(); }) |
               std::views::transform([](const PoolItem& e) { return e.Item.Get(); });
    }

    bool AnyActive() const {
        for (const auto& entry : PoolItems)
            if (entry.Active && entry.IsLive()) return true;
        return false;
    }

    int GetActiveElementsCount() const {
        int count = 0;
        for (const auto& entry : PoolItems)
            count += entry.Active && entry.IsLive() ? 1 : 0;
        return count;
    }

private:
    void DropDestroyed() {
        for (auto i = PoolItems.size(); i-- > 0;)
            if (!PoolItems[i].IsLive()) PoolItems.erase(PoolItems.begin() + static_cast<std::ptrdiff_t>(i));
    }

    PoolItem* Find(const engine::Ref<T>& obj) {
        for (auto& entry : PoolItems)
            if (entry.Item == obj) return &entry;
        return nullptr;
    }
};

} // namespace Framework::Utility
