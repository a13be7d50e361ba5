/*
 * Builds the message panel and the layer that holds such panels, each as a prefab whose function
 * fills in a root object. Layout groups set the positions and sizes inside them, so no height is
 * fixed for a panel here. The layer passes the panel's prefab and the stack's transform to the
 * notifications service it carries.
 */
#include "app/MessagePrefabs.h"

#include "app/Palette.h"
#include "app/ScreenBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/NotificationsService.h"

namespace pairpath {

namespace {

using engine::GameObject;

engine::VerticalLayoutGroup* Stack(GameObject* o, float spacing, engine::RectOffset padding) {
    auto* layout = o->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = spacing;
    layout->padding = padding;
    layout->childControlWidth = true;
    layout->childControlHeight = true;
    layout->childForceExpandWidth = true;
    // Children keep their own heights, and space left over in the column stays empty below them.
    layout->childForceExpandHeight = false;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    return layout;
}

} // namespace

engine::Prefab MessagePrefabs::Message() {
    return {"Message", [](GameObject& root) {
                AddPanel(&root, Palette::Dark.WithAlpha(0.94f), 1.5f, false);
                auto* group = root.AddComponent<engine::CanvasGroup>();
                // Taps pass through the whole message to what lies beneath it.
                group->blocksRaycasts = false;
                group->interactable = false;
                Stack(&root, 0, {40, 40, 26, 26});
                // Starts empty and is handed to the NotificationElement together with the group.
                auto* label = AddLabel(GameObject::Create("Label", &root), "", 46,
                                       engine::TextAnchor::MiddleCenter, Palette::Ink);
                root.AddComponent<NotificationElement>()->Configure({label, group});
            }};
}

engine::Prefab MessagePrefabs::MessageLayer() {
    return {"Messages", [](GameObject& root) {
                root.transform().Stretch();
                root.AddComponent<engine::Canvas>();
                auto* page = GameObject::Create("Page", &root);
                page->transform().sizeDelta = {1080, 1920};
                auto* stack = PlaceTopCentre(page, "Stack", 262, {860, 600}); // just inside the board's panel
                Stack(stack, 18, {});
                root.AddComponent<NotificationsService>()->Configure({Message(), &stack->transform()});
            }};
}

} // namespace pairpath
