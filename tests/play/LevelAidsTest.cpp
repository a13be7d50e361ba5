// The components around a level in play: the timer display and its pulse, popups that pause the level,
// the two continue offers, the defuser, shuffle and hint buttons, and the answer to a wrong pair.
#include "board/BombBoardItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenShortcuts.h"
#include "play/ContinueBombBehaviour.h"
#include "play/ContinueTimeUpBehaviour.h"
#include "play/DiffuserBehaviour.h"
#include "play/GameplayEffects.h"
#include "play/HaltTimeWhileEnabled.h"
#include "play/HintButtonBehaviour.h"
#include "play/ISoundPlayer.h"
#include "play/PlayFixture.h"
#include "play/ShuffleButtonBehaviour.h"
#include "play/TimerBehaviour.h"
#include "play/TimerPulser.h"
#include "sdk/ui/GameEvents.h"

#include <chrono>

namespace play_testing {
namespace {

using namespace pairpath;
using State = GamePlayer::GameState;

// Counts successful grants only: a call with `false` adds nothing, so a test that sets `Granted`
// back to 0 can read off how many rewards one step gave.
class CountingGrant : public CurrencyGrant {
public:
    int Granted = 0;
    void CbFunction(bool bsuccess) override { Granted += bsuccess ? 1 : 0; }
};

// Records each sound in the order it was asked for, so a test can compare the whole list or just
// its last entry.
class SoundSpy : public ISoundPlayer {
public:
    std::vector<AudioType> Played;
    void PlaySoundOfType(AudioType type) override { Played.push_back(type); }
};

class LevelAidsTest : public PlayFixture {
protected:
    // An inactive object for wiring a component before it wakes.
    static engine::GameObject* Inactive(const char* name) {
        // The object is switched off before a component is added, so the component wakes only at
        // the test's own SetActive(true), when Configure has already handed it its references.
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    // The cast drops fractions, so 21.9 seconds reads as 21. A test that expects the full grant
    // has to read it before another frame runs.
    int RemainingSeconds() const {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(remaining.Value()).count());
    }
};

// The grant is half the level's seconds in whole numbers: 45 / 2 = 22. The same 22 must show up in
// the text and in the remaining time. The run of 46 seconds is just long enough to use up the 45.
TEST_F(LevelAidsTest, TheTimeUpPopupGrantsHalfTheLevelTimeItShows) {
    MakeCatalogue({{4}, {6}}, 2, 45); // height 6 has no difficulty entry
    MakePlayer();
    auto* popup = Inactive("TimeUp");
    auto* text = engine::GameObject::Create("Text", popup)->AddComponent<engine::Text>();
    auto* ok = engine::GameObject::Create("Ok", popup)->AddComponent<engine::Button>();
    auto* behaviour = popup->AddComponent<ContinueTimeUpBehaviour>();
    behaviour->Configure({text, &selected, nullptr, ok, player, "OK gives {0} more seconds"});
    player->Play();
    Seconds(46);
    ASSERT_EQ(player->State, State::Waiting);
    popup->SetActive(true);
    EXPECT_EQ(text->text, "OK gives 22 more seconds");
    ok->onClick.Invoke();
    EXPECT_EQ(RemainingSeconds(), 22);
    EXPECT_EQ(player->State, State::Playing);

    // Without an entry the text stays as it was and OK grants plenty.
    popup->SetActive(false);
    // Set while the popup is off, so a popup that rewrote its text on the next showing would be
    // noticed.
    text->text = "unchanged";
    player->StopPlaying();
    player->NextLevel();
    popup->SetActive(true);
    EXPECT_EQ(text->text, "unchanged");
    behaviour->WatchedAd();
    // One share is the time a level without an entry starts with, the other is what the reward
    // adds. No frame runs in between, so the sum is exact.
    EXPECT_EQ(player->Seconds(), GamePlayer::SecondsWithoutDifficulty + GamePlayer::SecondsWithoutDifficulty);
}

TEST_F(LevelAidsTest, TheBombPopupContinuesWithoutBombs) {
    MakeCatalogue({{8, 2}});
    MakePlayer();
    auto* popup = Inactive("Bomb");
    auto* text = engine::GameObject::Create("Text", popup)->AddComponent<engine::Text>();
    auto* ok = engine::GameObject::Create("Ok", popup)->AddComponent<engine::Button>();
    popup->AddComponent<ContinueBombBehaviour>()->Configure({text, nullptr, ok, player, "No more bombs"});
    // With the level timer off, only a bomb can end this level. The fixture configures its bombs
    // with 60, hence the run of 61 seconds.
    enableTimer.SetValue(false);
    player->Play();
    Seconds(61);
    ASSERT_EQ(player->State, State::Waiting);
    popup->SetActive(true);
    EXPECT_EQ(text->text, "No more bombs");
    ok->onClick.Invoke();
    EXPECT_EQ(player->State, State::Playing);
    // Continuing must quiet every bomb on the board, not just the one that ran out; otherwise
    // another could stop the level again at once.
    for (BoardItem* item : board->IterateItems()) {
        if (auto* bomb = dynamic_cast<BombBoardItem*>(item)) {
            EXPECT_FALSE(bomb->ShouldTick());
        }
    }
}

// Both continue popups answer their OK button and their granted reward alike, and let go of both when
// they are destroyed, so a button that outlives its popup calls nobody.
TEST_F(LevelAidsTest, BothContinuePopupsContinueOnOkOrTheRewardAndLetGoWhenDestroyed) {
    MakeCatalogue({{4}}, 1, 45);
    MakePlayer();
    // Four passes: each popup with its OK button and with its reward. The level has no bombs, so
    // its 45 seconds running out is what stops it in all four, the bomb popup's passes included.
    for (bool bomb : {false, true}) {
        for (bool reward : {false, true}) {
            SCOPED_TRACE(std::string(bomb ? "bomb" : "time up") + (reward ? ", reward" : ", OK"));
            auto* popup = Inactive("Continue");
            // Button and offer are created without a parent. As children of the popup they would
            // be destroyed with it, and their listener counts could not be read afterwards.
            auto* ok = engine::GameObject::Create("Ok")->AddComponent<engine::Button>();
            auto* offer = engine::GameObject::Create("Offer")->AddComponent<RewardedOffer>();
            if (bomb) {
                popup->AddComponent<ContinueBombBehaviour>()->Configure({nullptr, offer, ok, player, ""});
            } else {
                popup->AddComponent<ContinueTimeUpBehaviour>()->Configure(
                    {nullptr, &selected, offer, ok, player, "{0}"});
            }
            player->Play();
            Seconds(46);
            ASSERT_EQ(player->State, State::Waiting);
            popup->SetActive(true);
            reward ? offer->AdSuccess.Invoke() : ok->onClick.Invoke();
            EXPECT_EQ(player->State, State::Playing);

            // Destroyed at once rather than at the end of a frame, because the counts are read on
            // the next lines without running one.
            engine::DestroyImmediate(popup);
            EXPECT_EQ(ok->onClick.Count(), 0);
            EXPECT_EQ(offer->AdSuccess.Count(), 0);
            // Ends the continued level so that the next pass starts a fresh one with its full 45
            // seconds.
            player->StopPlaying();
        }
    }
}

TEST_F(LevelAidsTest, APopupPausesOnlyALevelInPlay) {
    MakeCatalogue({{4}});
    MakePlayer();
    auto* popup = Inactive("Pause");
    popup->AddComponent<HaltTimeWhileEnabled>();
    popup->SetActive(true); // nothing plays yet
    EXPECT_EQ(player->State, State::Waiting);
    // Closing the popup must not start a level that it never paused, so the state stays Waiting.
    popup->SetActive(false);
    EXPECT_EQ(player->State, State::Waiting);

    player->Play();
    popup->SetActive(true);
    EXPECT_EQ(player->State, State::Paused);
    popup->SetActive(false);
    EXPECT_EQ(player->State, State::Playing);
}

TEST_F(LevelAidsTest, TheDefuserFollowsTheLevelAndItsBombs) {
    MakeCatalogue({{8, 0}, {8, 2}}, 2);
    MakePlayer();
    auto* object = Inactive("Defuser");
    auto* button = object->AddComponent<engine::Button>();
    auto* grant = object->AddComponent<CountingGrant>();
    auto* defuser = object->AddComponent<DiffuserBehaviour>();
    // A level position of the test's own, separate from the `selected` value the player uses, so
    // it can be moved to any number without playing that many levels.
    Framework::Utility::ObservableValue<int> currentLevel{5};
    defuser->Configure({button, grant, &currentLevel, &unlocking, player});
    object->SetActive(true);

    player->Play();
    EXPECT_FALSE(object->activeSelf()); // level position 5
    currentLevel.SetValue(6);
    // The position alone is not checked for an effect here; the button is looked at after the
    // level has started again with position 6.
    player->Replay();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(button->interactable()); // no bombs

    player->StopPlaying();
    player->NextLevel();
    EXPECT_TRUE(button->interactable());
    // The level has two bombs: the first use leaves one, so the button stays usable, and the
    // second leaves none. The third finds nothing to defuse and must not take the count below 0.
    defuser->UseDiffuser();
    EXPECT_TRUE(button->interactable());
    defuser->UseDiffuser();
    EXPECT_FALSE(button->interactable());
    defuser->UseDiffuser();
    EXPECT_EQ(defuser->BombCount(), 0);

    // The granting positions lie 20 apart: 6, 26 and 46. Position 16 shows that a step of ten is
    // not enough, 25 is the neighbour just below a granting one, and 5 lies before the first.
    for (const auto& [level, grants] :
         std::vector<std::pair<int, int>>{{6, 1}, {26, 1}, {46, 1}, {16, 0}, {25, 0}, {5, 0}}) {
        currentLevel.SetValue(level);
        grant->Granted = 0;
        // Back to false first, so that each pass has its own change from false to true and the
        // grant is counted for that position alone.
        unlocking.SetValue(false);
        unlocking.SetValue(true);
        EXPECT_EQ(grant->Granted, grants) << level;
    }
}

TEST_F(LevelAidsTest, TheTimerShowsByItsSwitchAndPulsesOnItsFirstThreeShowings) {
    MakeCatalogue({{4}});
    MakePlayer();
    auto* timer = Inactive("Timer");
    // The timer hides its own object yet has to hear the board start and the switch change, so its
    // listening must go on while the object is inactive.
    timer->AddComponent<TimerBehaviour>()->Configure(&enableTimer, board);
    timer->SetActive(true);
    EXPECT_FALSE(timer->activeSelf()); // hidden until a board starts
    player->Play();
    EXPECT_TRUE(timer->activeSelf());
    enableTimer.SetValue(false);
    EXPECT_FALSE(timer->activeSelf());

    auto* pulse = Inactive("Pulse");
    auto* image = pulse->AddComponent<engine::Image>();
    auto* pulser = pulse->AddComponent<TimerPulser>();
    // Showings 1 to 3 pulse and the fourth stays still. Each one must begin at full alpha, even
    // though the one before was cut off while faded.
    for (int showing = 1; showing <= 4; ++showing) {
        pulse->SetActive(true);
        EXPECT_EQ(image->color.a, 1.0f);
        EXPECT_EQ(engine::TweenShortcuts::IsTweening(*image), showing <= 3) << showing;
        Seconds(1.3);
        if (showing <= 3) {
            EXPECT_LT(image->color.a, 1.0f);
        }
        // Hiding has to end the tween too, or it would go on changing the image while nobody sees
        // it.
        pulse->SetActive(false);
        EXPECT_FALSE(engine::TweenShortcuts::IsTweening(*image));
    }
    EXPECT_EQ(pulser->Done(), 3);
}

TEST_F(LevelAidsTest, AidButtonsSpendWhatIsThereAndHelpInEveryCase) {
    MakeCatalogue({{4}});
    MakePlayer();
    player->Play();
    Frames(40); // the tiles have popped in
    // The event table is shared beyond this test, so it is emptied before counting. It is emptied
    // again below because the listener holds a reference to the local `shuffles`.
    sdk::GameEvents::Clear();
    int shuffles = 0;
    sdk::GameEvents::On("Shuffle").Add([&shuffles](engine::GameObject*) { ++shuffles; });
    Framework::Utility::ObservableValue<int> count{1};
    auto* shuffle = engine::GameObject::Create("Shuffle")->AddComponent<ShuffleButtonBehaviour>();
    shuffle->_shuffles = &count;
    shuffle->TryShuffle();
    // The second call finds the count at 0: it still shuffles, and the count does not turn
    // negative. Hence two events for one shuffle spent.
    shuffle->TryShuffle();
    EXPECT_EQ(count.Value(), 0);
    EXPECT_EQ(shuffles, 2);
    sdk::GameEvents::Clear();

    Framework::Utility::ObservableValue<int> hints{1};
    auto* hint = engine::GameObject::Create("Hint")->AddComponent<HintButtonBehaviour>();
    hint->_hints = &hints;
    hint->_gamePlayer = player;
    hint->TryHint();
    hint->TryHint();
    EXPECT_EQ(hints.Value(), 0);
    Frames(6);
    int pulsing = 0;
    for (BoardItem* item : board->IterateItems()) {
        // A tile at rest has scale 1, so anything under 0.99 is taking part in the hint's pulse.
        // Two such tiles make one pair, even after two calls. Tiles still popping in would spoil
        // this count.
        pulsing += item->transform()->localScale.x < 0.99f ? 1 : 0;
    }
    EXPECT_EQ(pulsing, 2);
    hints.SetValue(2);
    player->Pause();
    hint->TryHint(); // a paused level spends nothing
    EXPECT_EQ(hints.Value(), 2);
}

TEST_F(LevelAidsTest, AWrongPairSoundsAndShakesTheBoard) {
    MakeCatalogue({{4}});
    MakePlayer();
    SoundSpy sounds;
    // The spy is a local object, so it has to be detached before the test ends; the attached
    // pointer would otherwise outlive it.
    ISoundPlayer::Attach(&sounds);
    auto* shake = board->SocketsParent().gameObject()->AddComponent<ShakeAnimation>();
    auto* effects = engine::GameObject::Create("Effects")->AddComponent<GameplayEffects>();
    effects->_boardBehaviour = board;
    effects->_incorrectAnimation = shake;
    player->Play();
    Frames(30);
    // Taken after 30 frames, once the board has been laid out, and before any shake. Both later
    // position checks compare with it.
    const engine::Vector3 rest = shake->transform()->localPosition;

    // Two tiles with different pictures.
    BoardItem* first = nullptr;
    BoardItem* other = nullptr;
    // The first tile is the reference, and the next one with another identifier completes the
    // wrong pair.
    for (BoardItem* item : board->IterateItems()) {
        if (first == nullptr) {
            first = item;
        } else if (other == nullptr && item->Identifier() != first->Identifier()) {
            other = item;
        }
    }
    first->Clicked.Invoke(first);
    other->Clicked.Invoke(other);
    // The whole list is compared, so the two clicks may add no sound of their own.
    EXPECT_EQ(sounds.Played, std::vector<AudioType>{AudioType::Incorrect});
    Frames(6);
    EXPECT_TRUE(shake->IsPlaying());
    EXPECT_NE(shake->transform()->localPosition.x, rest.x);
    // The shake must have ended by now and put x back exactly, or repeated mistakes would let the
    // board drift.
    Seconds(1);
    EXPECT_FALSE(shake->IsPlaying());
    EXPECT_EQ(shake->transform()->localPosition.x, rest.x);

    // A pair that the board's own logic says can be joined, so these two clicks are a right
    // answer.
    const auto move = board->Logic()->TryGetLongestMove();
    move->Start->Child()->Clicked.Invoke(move->Start->Child());
    move->Stop->Child()->Clicked.Invoke(move->Stop->Child());
    Seconds(2);
    // Only the last sound is checked here, which leaves room for others during the two seconds.
    EXPECT_EQ(sounds.Played.back(), AudioType::Correct);
    ISoundPlayer::Detach(&sounds);
}

} // namespace
} // namespace play_testing
