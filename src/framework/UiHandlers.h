#pragma once
// A global tap on one kind of UI event, named by its handler interface (engine::IPointerClickHandler,
// engine::IDragHandler, ...): a listener added for kind T is called with the handler and the event data
// after every delivery of that kind to any handler. The event system keeps one tap per kind; a handler
// type without one fails with "Could not find field of type {0}". WaitGlobalEvent awaits the next event
// of a kind that its predicate does not ignore, on the main thread in the frame it arrives.
#include "engine/async/Await.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IEventSystemHandler.h"

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Framework::Utility {

class UiHandlers {
public:
    template <class T> using Callback = std::function<void(T&, engine::BaseEventData&)>;
    template <class T> using Received = std::pair<T*, engine::BaseEventData*>;

    UiHandlers() = delete;

    // Chains a callable after the kind's deliveries; the id unchains it.
    template <class T> static engine::ListenerId AddListener(Callback<T> value) {
        return TapFor<T>().Add(
            [value = std::move(value)](engine::IEventSystemHandler& handler, engine::BaseEventData& data) {
                value(dynamic_cast<T&>(handler), data);
            });
    }
    template <class T> static void RemoveListener(engine::ListenerId value) { TapFor<T>().Remove(value); }

    // Chains a method of target; removing the same pair unchains the most recently chained one.
    template <class T, class Owner>
    static void AddListener(Owner* target, void (Owner::*method)(T&, engine::BaseEventData&)) {
        auto id = AddListener<T>(Callback<T>(
            [target, method](T& handler, engine::BaseEventData& data) { (target->*method)(handler, data); }));
        Chained().push_back({std::type_index(typeid(T)), target, MethodKey(method), id});
    }
    template <class T, class Owner>
    static void RemoveListener(Owner* target, void (Owner::*method)(T&, engine::BaseEventData&)) {
        auto& chained = Chained();
        const auto key = MethodKey(method);
        for (auto it = chained.rbegin(); it != chained.rend(); ++it) {
            if (it->Kind != std::type_index(typeid(T)) || it->Target != target || it->Method != key) continue;
            RemoveListener<T>(it->Id);
            chained.erase(std::next(it).base());
            return;
        }
        TapFor<T>(); // an unknown kind still fails
    }

    // The next (handler, event data) of kind T that shouldIgnore (given a T or any UI handler, absent
    // for none) does not skip. The task fails with engine::OperationCanceledException on cancellation
    // and with the unknown-kind error; the listener is removed however it ends.
    template <class T, class Predicate = std::nullptr_t>
    static engine::Task<Received<T>> WaitGlobalEvent(Predicate shouldIgnore = nullptr,
                                                     engine::CancellationToken token = {}) {
        std::function<bool(T&, engine::BaseEventData&)> ignore;
        if constexpr (!std::is_same_v<Predicate, std::nullptr_t>) ignore = std::move(shouldIgnore);
        auto capture = std::make_shared<Capture<T>>();
        try {
            capture->Id = AddListener<T>(
                Callback<T>([state = capture.get(), ignore](T& handler, engine::BaseEventData& data) {
                    if (ignore && ignore(handler, data)) return;
                    state->Result = Received<T>(&handler, &data);
                }));
        } catch (...) {
            return engine::Task<Received<T>>::FromException(std::current_exception());
        }
        return Wait<T>(std::move(capture), token);
    }

    // The readable name of a type, for messages.
    static std::string TypeName(const std::type_info& type);

private:
    struct ChainedMethod {
        std::type_index Kind;
        const void* Target;
        std::string Method;
        engine::ListenerId Id;
    };
    static std::vector<ChainedMethod>& Chained();

    template <class M> static std::string MethodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    template <class T> static engine::ExecuteEvents::Tap& TapFor() {
        auto* tap = engine::ExecuteEvents::FindTap(std::type_index(typeid(T)));
        if (!tap) ThrowUnknown(typeid(T));
        return *tap;
    }
    [[noreturn]] static void ThrowUnknown(const std::type_info& type);

    // Lives in the waiting frame: its listener goes when the wait ends or the frame is torn down.
    template <class T> struct Capture {
        engine::ListenerId Id;
        std::optional<Received<T>> Result;
        ~Capture() {
            if (auto* tap = engine::ExecuteEvents::FindTap(std::type_index(typeid(T)))) tap->Remove(Id);
        }
    };

    template <class T>
    static engine::Task<Received<T>> Wait(std::shared_ptr<Capture<T>> capture,
                                          engine::CancellationToken token) {
        for (;;) {
            if (capture->Result) co_return *capture->Result;
            token.ThrowIfCancellationRequested();
            co_await engine::NextFrame();
        }
    }
};

} // namespace Framework::Utility
