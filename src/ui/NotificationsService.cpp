/*
 * Notify finds the current service and hands over to ShowAsync, which takes an element from the
 * pool, fills and lays it out, lets RunMessageAsync play it, and returns it. Awake must have run
 * first, since it registers the service, the pool's hooks and the factory. The coroutines are
 * static and hold Refs, so they can notice after each wait that the service or the element has
 * gone with its scene.
 */
#include "ui/NotificationsService.h"

#include "engine/async/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Assert.h"
#include "engine/ui/LayoutRebuilder.h"
#include "framework/UiUtils.h"

#include <stdexcept>

namespace pairpath {

engine::Ref<NotificationsService> NotificationsService::_serviceInstance;

void NotificationsService::Configure(Setup setup) {
    _elementTemplate = std::move(setup.ElementTemplate);
    _elementsParent = setup.ElementsParent;
}

void NotificationsService::Awake() {
    // The service that wakes last takes over Notify.
    _serviceInstance = this;
    _notificationsPool.EnableObject.Add(
        this, [](NotificationElement* element) { element->gameObject()->SetActive(true); });
    _notificationsPool.DisableObject.Add(
        this, [](NotificationElement* element) { element->gameObject()->SetActive(false); });
    _createInstance = [this] { return CreateInstance(); };
}

void NotificationsService::OnDestroy() {
    // Only the registered service clears the slot, so the end of a replaced one doesn't cut off
    // its successor.
    if (_serviceInstance == this) {
        _serviceInstance = nullptr;
    }
}

NotificationElement* NotificationsService::CreateInstance() {
    // Without a configured container the messages are placed under the service's own object.
    engine::GameObject* parent = _elementsParent ? _elementsParent->gameObject() : gameObject();
    auto* element = engine::Instantiate<NotificationElement>(_elementTemplate, parent);
    PAIRPATH_ASSERT(element, "The message template has no NotificationElement");
    return element;
}

engine::Task<> NotificationsService::Notify(std::string message, engine::CancellationToken token,
                                            int displayMilliseconds) {
    // Notify is a plain function, not a coroutine, so this throws at the call itself, even if the
    // caller never awaits the task.
    if (!_serviceInstance) {
        throw std::runtime_error("No NotificationService instance!");
    }
    return ShowAsync(_serviceInstance, std::move(message), token, displayMilliseconds);
}

engine::Task<> NotificationsService::ShowAsync(engine::Ref<NotificationsService> self, std::string message,
                                               engine::CancellationToken token, int displayMilliseconds) {
    engine::Ref<NotificationElement> element =
        self->_notificationsPool.GetOrCreateObject(self->_createInstance);
    element->SetMessage(message);
    // The newest message is the last of the stack, drawn above the others, and sized to its text before
    // it shows.
    element->gameObject()->SetAsLastSibling();
    // Layout runs after the text is set, because the sizes depend on it, and is forced now so the
    // first visible frame already has the right size.
    Framework::Utility::UiUtils::RebuildParentLayoutGroups(element->gameObject());
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*element->RectTransform());

    // The failure is stored rather than left to propagate, so that success, cancellation and error
    // all pass through the one release below before the caller learns of it.
    std::exception_ptr failure;
    try {
        co_await RunMessageAsync(element, token, displayMilliseconds);
    } catch (...) {
        failure = std::current_exception();
    }
    // A service that went with its scene took its elements along: there is nothing to put back.
    if (self && element) {
        self->_notificationsPool.ReleaseObject(element);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

engine::Task<> NotificationsService::RunMessageAsync(engine::Ref<NotificationElement> element,
                                                     engine::CancellationToken token,
                                                     int displayMilliseconds) {
    co_await element->AnimateInAsync(token);
    co_await engine::Delay(displayMilliseconds, token);
    // The element can be destroyed during the display time; the message then ends without a fade.
    if (element) {
        co_await element->AnimateOutAsync(token);
    }
}

} // namespace pairpath
