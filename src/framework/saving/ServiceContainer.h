#pragma once
// The process-wide registry of services keyed by contract type: one implementation per contract, the key
// being the type named at registration. A second registration under a contract replaces the first without
// notice; removal happens only when the object given is the one registered, so a component destroyed after
// a newer one of its kind registered itself leaves the newer one in place. The container keeps an owned
// service alive until it is removed or the process ends; a borrowed one (a data asset, a component) lives
// elsewhere and is only pointed to. Every access to the map happens under the one map lock, which is never
// held across a call into a service, so any thread may call it.
#include <any>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Framework::Utility {

class ServiceContainer {
public:
    static ServiceContainer& Instance();

    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    // A service that lives elsewhere and outlives its registration (a data asset, a component).
    template <class TServiceContract> void AddService(TServiceContract* implementation) {
        Store(typeid(TServiceContract), Entry{std::any(implementation), nullptr});
    }
    // A service the container keeps alive.
    template <class TServiceContract> void AddService(std::shared_ptr<TServiceContract> implementation) {
        TServiceContract* raw = implementation.get();
        Store(typeid(TServiceContract), Entry{std::any(raw), std::move(implementation)});
    }

    template <class TServiceContract> void RemoveService(const TServiceContract* implementation) {
        Erase(typeid(TServiceContract), [implementation](const std::any& registered) {
            auto* object = std::any_cast<TServiceContract*>(&registered);
            return object && *object == implementation;
        });
    }

    // The service registered under the contract, or null.
    template <class TServiceContract> TServiceContract* GetService() const {
        std::any registered = Find(typeid(TServiceContract)); // copied under the lock, tested after it
        auto* object = std::any_cast<TServiceContract*>(&registered);
        return object ? *object : nullptr;
    }

    template <class TServiceContract> bool FillService(TServiceContract*& result) const {
        result = GetService<TServiceContract>();
        return result != nullptr;
    }

    // Drops every registration; used between runs of the start-up routine in tests.
    void Clear();

private:
    struct Entry {
        std::any Object;             // the contract-typed pointer
        std::shared_ptr<void> Owned; // set when the container keeps the service alive
    };

    ServiceContainer() = default;

    void Store(std::type_index contract, Entry entry);
    template <class Match> void Erase(std::type_index contract, Match matches) {
        std::shared_ptr<void> released; // freed after the lock is let go
        {
            std::lock_guard lock(_serviceMapLock);
            auto it = _serviceMap.find(contract);
            if (it == _serviceMap.end() || !matches(it->second.Object)) return;
            released = std::move(it->second.Owned);
            _serviceMap.erase(it);
        }
    }
    std::any Find(std::type_index contract) const;

    std::unordered_map<std::type_index, Entry> _serviceMap;
    mutable std::mutex _serviceMapLock;
};

} // namespace Framework::Utility
