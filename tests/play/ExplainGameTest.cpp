// The bomb explanation: the first level with bombs pauses, shows its popup and goes on when the popup is
// closed; it is shown once per install.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "play/ExplainGameBehaviour.h"
#include "play/PlayFixture.h"
#include "sdk/ui/Popup.h"
#include "sdk/ui/PopupRegistry.h"

#include <gtest/gtest.h>

namespace pairpath {
namespace {

using engine::GameObject;

class ExplainGame : public play_testing::PlayFixture {
protected:
    ExplainGame() {
        sdk::PopupRegistry::Clear();
        MakeCatalogue({{4, 0}, {4, 2}, {4, 2}}, 3);
        MakePlayer();
        auto* root = GameObject::Create("BombPopup");
        auto* content = GameObject::Create("Content", root);
        auto* fade = content->AddComponent<engine::CanvasGroup>();
        content->SetActive(false);
        root->SetActive(false);
        popup = root->AddComponent<sdk::Popup>();
        popup->Configure({"TimedCard", content, fade, &content->transform()});
        root->SetActive(true);
        auto* object = GameObject::Create("Explain");
        object->SetActive(false);
        object->AddComponent<ExplainGameBehaviour>()->Configure({"TimedCard", player});
        object->SetActive(true);
        Frames(1);
    }
    ~ExplainGame() override { sdk::PopupRegistry::Clear(); }

    sdk::Popup* popup = nullptr;
};

TEST_F(ExplainGame, TheFirstLevelWithBombsPausesForThePopupOnlyOnce) {
    player->Play(); // no bombs: nothing
    Frames(2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);

    player->StopPlaying();
    player->NextLevel(); // 2 bombs on a fresh install
    Frames(2);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Paused);
    EXPECT_FALSE(engine::Prefs::HasKey(ExplainGameBehaviour::ShownKey));

    popup->Hide();
    Seconds(0.5);
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
    EXPECT_EQ(engine::Prefs::GetInt(ExplainGameBehaviour::ShownKey), 1);

    player->StopPlaying();
    player->NextLevel(); // bombs again: the explanation is not shown twice
    Frames(2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(player->State, GamePlayer::GameState::Playing);
}

} // namespace
} // namespace pairpath
