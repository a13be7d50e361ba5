/*
 * Guards one service map with a mutex and lets displaced entries die only after the mutex is
 * released, so a service's destructor can call back into the container without deadlock.
 */
#include "framework/saving/ServiceContainer.h"

namespace Framework::Utility {

ServiceContainer& ServiceContainer::Instance() {
    static ServiceContainer instance;
    return instance;
}

void ServiceContainer::Store(std::type_index contract, Entry entry) {
    Entry replaced; // a replaced owned service is freed after the lock is let go
    std::lock_guard lock(_serviceMapLock);
    auto& slot = _serviceMap[contract];
    replaced = std::move(slot);
    slot = std::move(entry);
}

std::any ServiceContainer::Find(std::type_index contract) const {
    std::lock_guard lock(_serviceMapLock);
    auto it = _serviceMap.find(contract);
    return it == _serviceMap.end() ? std::any{} : it->second.Object;
}

void ServiceContainer::Clear() {
    std::unordered_map<std::type_index, Entry> released;
    // Declared after released and therefore destroyed before it: the mutex opens first, then the
    // services go.
    std::lock_guard lock(_serviceMapLock);
    released.swap(_serviceMap);
}

} // namespace Framework::Utility
