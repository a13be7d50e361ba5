// The rate-the-app popup: five stars, submit operable only after a choice, the thank-you for the ratings
// the caller picks, no value when declined, and the popup gone whatever the ending.
#include "ui/RateAplicationPopup.h"

#include "common/LogCapture.h"
#include "engine/async/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputFixture.h"

#include <gtest/gtest.h>

namespace pairpath {
namespace {

using engine::GameObject;

// Starts RateAsync on a popup built from plain boxes, presses its buttons, steps the clock, and
// checks both the pending answer and whether the popup object still exists. An answer ends in one
// of three ways: a rating from 1 to 5, an empty optional when declined, or canceled. The two
// checks are separate because the answer can complete a frame before the object is gone.
class RatePopup : public testing_support::UiInputTest {
protected:
    // The root stays inactive until the popup is configured. The setup is passed without a move
    // because its star list is copied into the fixture afterwards.
    RatePopup() {
        root = GameObject::Create("RatePopup", canvas->gameObject());
        root->SetActive(false);
        RateAplicationPopup::Setup setup;
        for (int i = 0; i < 5; ++i) {
            auto* star = Box("Star" + std::to_string(i), {-300.0f + 150.0f * static_cast<float>(i), 0},
                             {120, 120}, root);
            auto* filled = GameObject::Create("Filled", star);
            filled->SetActive(false);
            setup.Stars.push_back({star->AddComponent<engine::Button>(), filled});
        }
        notNow = Box("NotNow", {-200, -300}, {300, 120}, root)->AddComponent<engine::Button>();
        submit = Box("Submit", {200, -300}, {300, 120}, root)->AddComponent<engine::Button>();
        text = GameObject::Create("Message", root)->AddComponent<engine::Text>();
        // Differs from the thank-you text, so a test can see when the message is swapped.
        text->text = "Do you enjoy the game?";
        setup.NotNowButton = notNow;
        setup.SubmitNowButton = submit;
        setup.Text = text;
        setup.ThankYouText = "Thank you!";
        popup = root->AddComponent<RateAplicationPopup>();
        popup->Configure(setup);
        stars = setup.Stars;
        root->SetActive(true);
        rootHandle = root;
    }
    void Press(engine::Button* button) {
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(button->gameObject(), data);
        Frame();
    }
    // Reads each star's own switch, so the result does not depend on whether the objects above it
    // are active.
    std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (const auto& star : stars) {
            filled.push_back(star.AspectObject->activeSelf());
        }
        return filled;
    }
    // The raw root pointer cannot show that its object was destroyed; the handle turns false when
    // that happens.
    bool PopupGone() const { return !rootHandle; }
    // Handed to RateAsync to pick the ratings that get the thank-you: 3 does, 4 does not.
    static bool BelowFour(int rating) { return rating < 4; }

    GameObject* root = nullptr;
    engine::Ref<GameObject> rootHandle; // tells once the popup has gone
    RateAplicationPopup* popup = nullptr;
    std::vector<RateAplicationPopup::StarEntry> stars;
    engine::Button* notNow = nullptr;
    engine::Button* submit = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(RatePopup, SubmitWaitsForAStarAndTheLastChosenStarCounts) {
    auto answer = popup->RateAsync(BelowFour, {});
    Frame();
    EXPECT_FALSE(submit->interactable());
    // The click reaches the button although it is not operable yet, and the answer has to stay
    // open.
    Press(submit);
    EXPECT_FALSE(answer.IsCompleted());

    Press(stars[2].Button.Get());
    // Star index 2 fills itself and those before it, three in all, which is a rating of 3. The
    // later press on index 0 takes the rating down to 1 and empties the others.
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(submit->interactable());
    Press(stars[0].Button.Get());
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false, false, false}));
    Press(submit);
    // The stars are locked once the rating is submitted, so it cannot change during the thank-you.
    EXPECT_FALSE(stars[3].Button->interactable());
    engine.RunFor(2.0);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), std::optional<int>(1));
    EXPECT_TRUE(PopupGone());
}

TEST_F(RatePopup, AStarOutsideThePopupIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    popup->EnableStars(1);
    // Five stars make 0 to 4 valid: -1 lies just below, 5 just above and 40 far outside. Each is
    // refused with one log line, hence the count of 3.
    for (int index : {-1, 5, 40}) {
        popup->EnableStars(index);
        EXPECT_EQ(popup->SelectedStar(), 1) << "star " << index;
        EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false, false})) << "star " << index;
    }
    EXPECT_EQ(log.Count("No star"), 3);

    RateAplicationPopup::Setup none;
    auto* empty = GameObject::Create("Empty", canvas->gameObject())->AddComponent<RateAplicationPopup>();
    empty->Configure(none);
    // With no stars even index 0 is outside, and the selection keeps -1, the value for nothing
    // chosen.
    empty->EnableStars(0);
    EXPECT_EQ(empty->SelectedStar(), -1);
}

TEST_F(RatePopup, DecliningGivesNoValueAndClosesAtOnce) {
    auto answer = popup->RateAsync(BelowFour, {});
    // A star is chosen first to show that declining drops it: the answer is empty and not 5.
    Press(stars[4].Button.Get());
    Press(notNow);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), std::nullopt);
    // The answer is complete already, but the object needs one more frame to go.
    Frame();
    EXPECT_TRUE(PopupGone());
}

// The level end thanks for ratings below 4: rating 3 shows the thank-you before the popup goes, rating 5
// closes it at once.
TEST_F(RatePopup, ALowRatingIsThankedBeforeThePopupGoes) {
    auto answer = popup->RateAsync(BelowFour, {});
    Press(stars[2].Button.Get());
    Press(submit);
    // The checks follow one timeline: at about 0.6 s the message has been swapped, at 1.1 s it is
    // fully opaque, and by 1.7 s the answer has arrived. Until then the caller is kept waiting.
    engine.RunFor(0.6);
    EXPECT_EQ(text->text, "Thank you!");
    EXPECT_FALSE(answer.IsCompleted());
    engine.RunFor(0.5);
    EXPECT_NEAR(text->color.a, 1, 0.01);
    EXPECT_FALSE(answer.IsCompleted());
    engine.RunFor(0.6);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), std::optional<int>(3));
    Frame();
    EXPECT_TRUE(PopupGone());
}

TEST_F(RatePopup, AHighRatingClosesAtOnce) {
    auto answer = popup->RateAsync(BelowFour, {});
    Press(stars[4].Button.Get());
    Press(submit);
    // No time is run after the press: 5 fails the predicate, so there is no thank-you to wait for.
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), std::optional<int>(5));
    Frame();
    EXPECT_TRUE(PopupGone());
}

TEST_F(RatePopup, CancellationFailsTheAnswerLogsItAndStillClosesThePopup) {
    engine::LogCapture log;
    engine::CancellationTokenSource source;
    auto answer = popup->RateAsync(BelowFour, source.Token());
    // Lets the popup settle into waiting for a press before the token is canceled.
    Frame();
    source.Cancel();
    Frame();
    // Canceled is a different ending from the empty value of a declined popup, so a caller can
    // tell them apart.
    EXPECT_TRUE(answer.IsCanceled());
    EXPECT_FALSE(log.Lines().empty());
    Frame();
    EXPECT_TRUE(PopupGone());
}

} // namespace
} // namespace pairpath
