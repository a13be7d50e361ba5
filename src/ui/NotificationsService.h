#pragma once
// Short messages over the game ("No shuffles left", "Level 5 unlocked!"): any code shows one with the
// static Notify and may await its task, which completes once the message has faded out again. One service
// per scene that shows messages; it owns a pool of message elements under its container, whose layout
// group stacks them, the newest last. Every message takes its own element and lives on its own.
// Invariant: an element is handed out for exactly one message at a time and goes back to the pool
// (inactive) however the message ends: faded out, cancelled or failed.
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/GenericObjectPool.h"
#include "ui/NotificationElement.h"

#include <functional>
#include <string>

namespace engine {
class RectTransform;
}

namespace pairpath {

class NotificationsService : public engine::Component {
public:
    static constexpr int DefaultDisplayMilliseconds = 2000;

    struct Setup {
        // Its root carries a NotificationElement.
        engine::Prefab ElementTemplate;
        engine::Ref<engine::RectTransform> ElementsParent;
    };
    void Configure(Setup setup);

    // Shows the message: fades it in, keeps it for displayMilliseconds, fades it out. Throws
    // std::runtime_error "No NotificationService instance!" at once when no service exists; the task ends
    // cancelled when the token is cancelled first (the message vanishes at once).
    static engine::Task<> Notify(std::string message, engine::CancellationToken token = {},
                                 int displayMilliseconds = DefaultDisplayMilliseconds);
    // The service that serves Notify; null when there is none.
    static NotificationsService* Instance() { return _serviceInstance.Get(); }

    const Framework::Utility::GenericObjectPool<NotificationElement>& Pool() const {
        return _notificationsPool;
    }

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<> ShowAsync(engine::Ref<NotificationsService> self, std::string message,
                                    engine::CancellationToken token, int displayMilliseconds);
    static engine::Task<> RunMessageAsync(engine::Ref<NotificationElement> element,
                                          engine::CancellationToken token, int displayMilliseconds);
    NotificationElement* CreateInstance();

    static engine::Ref<NotificationsService> _serviceInstance;
    engine::Prefab _elementTemplate;
    engine::Ref<engine::RectTransform> _elementsParent;
    Framework::Utility::GenericObjectPool<NotificationElement> _notificationsPool;
    std::function<NotificationElement*()> _createInstance;
};

} // namespace pairpath
