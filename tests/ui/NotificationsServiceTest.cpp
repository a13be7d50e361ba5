// In-game messages: one static call shows a message that fades in, stays and fades out, its task ending
// when it has gone; messages stack, reuse pooled elements, and vanish at once when cancelled.
#include "ui/NotificationsService.h"

#include "common/LogCapture.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace pairpath {
namespace {

using engine::GameObject;

// Describes a message element that the pool can build on demand. The function runs for each new
// element, after this call has returned, so it captures `withLabel` by value. Without a label the
// element gets a null text.
engine::Prefab MessageTemplate(bool withLabel = true) {
    return {"Message", [withLabel](GameObject& root) {
                root.transform().sizeDelta = {600, 80};
                auto* group = root.AddComponent<engine::CanvasGroup>();
                engine::Text* label = nullptr;
                if (withLabel) {
                    label = GameObject::Create("Label", &root)->AddComponent<engine::Text>();
                    label->text = "template";
                }
                root.AddComponent<NotificationElement>()->Configure({label, group});
            }};
}

class Notifications : public testing_support::UiInputTest {
protected:
    // Messages are laid out under `stack`, while the service sits on an object of its own. That
    // object is inactive until the template and parent are set, and once switched on it is the
    // instance that the static Notify call finds.
    explicit Notifications(bool withLabel = true) {
        auto* stack = GameObject::Create("Messages", canvas->gameObject());
        stack->transform().sizeDelta = {800, 1000};
        stack->AddComponent<engine::VerticalLayoutGroup>();
        auto* serviceObject = GameObject::Create("Notifications", canvas->gameObject());
        serviceObject->SetActive(false);
        service = serviceObject->AddComponent<NotificationsService>();
        service->Configure({MessageTemplate(withLabel), &stack->transform()});
        serviceObject->SetActive(true);
        parent = stack;
    }
    // Copies the active elements, so a test can go on using the pointers after messages have ended
    // and left the pool's active list.
    std::vector<NotificationElement*> Shown() const {
        std::vector<NotificationElement*> shown;
        for (auto* element : service->Pool().ActiveElements()) {
            shown.push_back(element);
        }
        return shown;
    }
    // Advances in steps of one frame, so fades pass through their intermediate values.
    void RunSeconds(double seconds) { engine.RunFor(seconds, kFrame); }

    NotificationsService* service = nullptr;
    GameObject* parent = nullptr;
};

// With a display time of 2000 ms the fade-in ends at 0.4 s and the stay at 2.4 s. The checks fall
// at 0.2, 0.5, 2.4, 2.7 and 2.9 s, and the message is gone by the last of them.
TEST_F(Notifications, AMessageFadesInStaysFadesOutAndItsTaskEndsWhenGone) {
    auto task = NotificationsService::Notify("No shuffles left", {}, 2000);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    NotificationElement* element = shown[0];
    EXPECT_EQ(element->Label()->text, "No shuffles left");
    EXPECT_TRUE(element->gameObject()->activeSelf());
    // The element is active before any frame has run but fully transparent, so the message cannot
    // flash up ahead of its fade.
    EXPECT_FLOAT_EQ(element->Group()->alpha, 0);

    RunSeconds(0.2);
    EXPECT_GT(element->Group()->alpha, 0.1f);
    EXPECT_LT(element->Group()->alpha, 1.0f);
    RunSeconds(0.3); // fully in after 0.4 s
    EXPECT_FLOAT_EQ(element->Group()->alpha, 1);
    RunSeconds(1.9);
    EXPECT_FLOAT_EQ(element->Group()->alpha, 1);
    // The task covers the whole life of the message, so it is still running at the end of the
    // stay.
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.3); // fading out
    EXPECT_LT(element->Group()->alpha, 1.0f);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.2); // 2.9 s in all
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(element->gameObject()->activeSelf());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Notifications, MessagesStackNewestLastAndALaterOneReusesThePooledElement) {
    auto first = NotificationsService::Notify("first", {}, 1000);
    Frame();
    auto second = NotificationsService::Notify("second", {}, 2000);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_LT(shown[0]->gameObject()->GetSiblingIndex(), shown[1]->gameObject()->GetSiblingIndex());
    // Positions are set by the layout, which needs a frame to place the new element.
    Frame();
    // The layout group stacks them: the second sits below the first.
    EXPECT_LT(shown[1]->RectTransform()->position().y, shown[0]->RectTransform()->position().y);

    // The first message needs 0.4 s of fading in, 1 s of stay and its fade-out, so it is over by
    // now. The second stays a second longer and ends during the next step.
    RunSeconds(2.0);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_FALSE(second.IsCompleted());
    RunSeconds(1.0);
    EXPECT_TRUE(second.IsCompletedSuccessfully());

    auto third = NotificationsService::Notify("third", {}, 0);
    EXPECT_EQ(parent->childCount(), 2); // no new element was made
    ASSERT_EQ(Shown().size(), 1u);
    // Both elements are free by now; the one used is that of the first message, which was released
    // earlier.
    EXPECT_EQ(Shown()[0], shown[0]);
    // A display time of 0 fades in and straight out again.
    RunSeconds(0.9);
    EXPECT_TRUE(third.IsCompletedSuccessfully());
}

TEST_F(Notifications, CancellingDuringTheWaitRemovesTheMessageAtOnce) {
    engine::CancellationTokenSource source;
    auto task = NotificationsService::Notify("bye", source.Token(), 2000);
    // One second in is between the end of the fade-in (0.4 s) and the end of the stay (2.4 s).
    RunSeconds(1.0);
    // Taken before the cancel, because the element leaves the active list afterwards.
    NotificationElement* element = Shown().at(0);
    source.Cancel();
    Frame();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(element->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(element->Group()->alpha, 1); // no fade-out ran
}

TEST_F(Notifications, CancellingDuringTheFadeStopsItWhereItStands) {
    engine::CancellationTokenSource source;
    auto task = NotificationsService::Notify("bye", source.Token(), 2000);
    RunSeconds(0.2);
    NotificationElement* element = Shown().at(0);
    // Halfway through the 0.4 s fade-in. The value must survive the cancel, so it neither jumps to
    // an end value nor moves on.
    const float alpha = element->Group()->alpha;
    source.Cancel();
    Frame();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_NEAR(element->Group()->alpha, alpha, 0.001f);
}

TEST_F(Notifications, WithoutAServiceTheCallFailsAtOnce) {
    // Destroying the object also clears the static instance, so Notify has nothing to hand the
    // message to and throws from the call itself.
    engine::DestroyImmediate(service->gameObject());
    EXPECT_EQ(NotificationsService::Instance(), nullptr);
    EXPECT_THROW(
        {
            try {
                NotificationsService::Notify("nobody");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "No NotificationService instance!");
                // Passed on so that EXPECT_THROW sees it; the inner catch is there only to compare
                // the message text.
                throw;
            }
        },
        std::runtime_error);
}

// TEST_F builds its fixture without arguments, so leaving out the label takes a class of its own.
class NotificationsWithoutLabel : public Notifications {
protected:
    NotificationsWithoutLabel() : Notifications(false) {}
};

TEST_F(NotificationsWithoutLabel, TheErrorIsLoggedAndTheMessageStillRunsItsFade) {
    engine::LogCapture log;
    auto task = NotificationsService::Notify("lost", {}, 100);
    // Checked before any frame, so the error is logged during the call.
    EXPECT_TRUE(log.Contains("_text not assigned!"));
    // The fades and the 100 ms stay fit into one second, so a missing label does not hold up the
    // task.
    RunSeconds(1.0);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

} // namespace
} // namespace pairpath
