#include "levels/ImageSetPanel.h"

#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/BuiltinSprites.h"
#include "engine/storage/Prefs.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"

#include <gtest/gtest.h>

using pairpath::ImageSet;
using pairpath::ImageSetDatabase;
using pairpath::ImageSetElement;
using pairpath::ImageSetPanel;

namespace {

std::vector<engine::Sprite> Pictures() {
    std::vector<engine::Sprite> pictures;
    for (auto name : engine::BuiltinSprites::Names()) {
        pictures.push_back(engine::BuiltinSprites::Get(name));
    }
    return pictures;
}

std::shared_ptr<ImageSet> MakeSet(int index, bool exclusive) {
    return std::make_shared<ImageSet>(index, "set", exclusive, engine::Color::FromRgb(0x102030 + index),
                                      Pictures());
}

// A row: the exclusive background, the switch, and a 300 x 50 preview strip; a preview is a frame with a
// tinted background holding the picture.
engine::Prefab RowTemplate() {
    engine::Prefab preview{
        "Preview", [](engine::GameObject& root) {
            auto* background = engine::GameObject::Create("Background", &root);
            background->AddComponent<engine::Image>();
            engine::GameObject::Create("Picture", background)->AddComponent<engine::Image>();
        }};
    return {"Row", [preview](engine::GameObject& root) {
                auto* element = root.AddComponent<ImageSetElement>();
                element->bgExclusive =
                    engine::GameObject::Create("Exclusive", &root)->AddComponent<engine::Image>();
                element->tglEnable =
                    engine::GameObject::Create("Switch", &root)->AddComponent<engine::Toggle>();
                auto* strip = engine::GameObject::Create("Previews", &root);
                strip->transform().sizeDelta = {300, 50};
                element->previewParent = &strip->transform();
                element->previewTemplate = preview;
            }};
}

class ImageSetPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Open(_folder.Path());
        Services().Clear();
        Services().AddService<Framework::Utility::ISaveSystem>(_saves);
    }
    void TearDown() override {
        Services().Clear();
        engine::Prefs::Close();
    }
    static Framework::Utility::ServiceContainer& Services() {
        return Framework::Utility::ServiceContainer::Instance();
    }

    // The panel with `ordinary` ordinary sets (indices from 0) and then `exclusive` exclusive ones.
    ImageSetPanel* OpenPanel(int ordinary, int exclusive) {
        std::vector<std::shared_ptr<ImageSet>> sets;
        for (int i = 0; i < ordinary + exclusive; ++i) {
            sets.push_back(MakeSet(i, i >= ordinary));
        }
        database = std::make_unique<ImageSetDatabase>(std::move(sets));
        auto* root = engine::GameObject::Create("Panel");
        auto* rows = engine::GameObject::Create("Rows", root);
        auto* panel = root->AddComponent<ImageSetPanel>();
        panel->setParent = rows;
        panel->setTemplate = RowTemplate();
        panel->ImageSetDatabase = database.get();
        engine.Step(1.0 / 60); // the panel builds its rows when it first runs
        return panel;
    }
    static engine::Toggle& Switch(ImageSetPanel* panel, int row) {
        return *panel->Instances()[static_cast<std::size_t>(row)]->tglEnable;
    }
    // One letter per row in panel order: "1" on and operable, "x" on and locked, "0" off and operable.
    static std::string Switches(ImageSetPanel* panel) {
        std::string text;
        for (std::size_t i = 0; i < panel->Instances().size(); ++i) {
            auto& toggle = Switch(panel, static_cast<int>(i));
            text += toggle.isOn() ? (toggle.interactable() ? '1' : 'x') : (toggle.interactable() ? '0' : '-');
        }
        return text;
    }

    std::unique_ptr<ImageSetDatabase> database; // outlives the rows that show its sets
    engine::Engine engine;

private:
    testing_support::TempFolder _folder;
    std::shared_ptr<Framework::Utility::PrefsSaveManager> _saves =
        std::make_shared<Framework::Utility::PrefsSaveManager>();
};

} // namespace

TEST_F(ImageSetPanelTest, ExclusiveSetsComeFirstSwitchedOffAndSwitchingOneOnSavesAtOnce) {
    auto* panel = OpenPanel(2, 1);
    ASSERT_EQ(panel->Instances().size(), 3u);
    EXPECT_EQ(panel->Instances()[0]->Set()->Index, 2);
    EXPECT_EQ(panel->Instances()[1]->Set()->Index, 0);
    EXPECT_EQ(panel->Instances()[2]->Set()->Index, 1);
    EXPECT_FALSE(engine::Prefs::HasKey("ImageSetSaveKey")) << "showing the switches saves nothing";
    EXPECT_EQ(Switches(panel), "0xx"); // only two sets on: neither may be switched off

    Switch(panel, 0).SetIsOn(true); // the player switches the exclusive set on
    EXPECT_EQ(engine::Prefs::GetString("ImageSetSaveKey"), R"({"Ids":[0,1,2],"States":[true,true,true]})");
}

TEST_F(ImageSetPanelTest, SetsCanBeSwitchedOffOnlyWhileFiveOrMoreAreOn) {
    auto* panel = OpenPanel(5, 1);
    EXPECT_EQ(Switches(panel), "011111"); // exactly five on: every switch can be operated

    Switch(panel, 3).SetIsOn(false);
    EXPECT_EQ(Switches(panel), "0xx0xx"); // four left on are held; the off ones can still be switched on
    EXPECT_EQ(database->GetActiveSetsCount(), 4);

    Switch(panel, 0).SetIsOn(true);
    EXPECT_EQ(Switches(panel), "111011");
}

TEST_F(ImageSetPanelTest, APanelOpenedOnSavedChoicesShowsThem) {
    engine::Prefs::SetString("ImageSetSaveKey", R"({"Ids":[0,2],"States":[false,true]})");
    auto* panel = OpenPanel(2, 1);
    EXPECT_EQ(Switches(panel), "x0x");
}

TEST_F(ImageSetPanelTest, PreviewsFillTheStripAfterATenthOfASecondOnEveryActivationWithoutPilingUp) {
    struct Case {
        float Width, Height;
        int Previews;
    };
    for (auto c : {Case{300, 50, 5},  // 5 × 50 + 4 × 5 = 270; a sixth needs 325
                   Case{270, 50, 4},  // strictly inside: 270 itself is not enough
                   Case{40, 50, 0},   // not even one
                   Case{300, 0, 60},  // a flat strip still counts its gaps: 59 × 5 = 295; a 61st needs 300
                   Case{300, -5, 0}}) // no largest count at all: nothing is added
    {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        EXPECT_EQ(ImageSetElement::PreviewCount(c.Width, c.Height), c.Previews);
    }

    auto* panel = OpenPanel(1, 1);
    auto* exclusiveRow = panel->Instances()[0].Get();
    auto* strip = exclusiveRow->previewParent->gameObject();
    EXPECT_EQ(strip->childCount(), 0);
    engine.RunFor(0.12);
    ASSERT_EQ(strip->childCount(), 5);
    EXPECT_TRUE(exclusiveRow->bgExclusive->gameObject()->activeSelf());
    EXPECT_FALSE(panel->Instances()[1]->bgExclusive->gameObject()->activeSelf());
    auto* background = strip->GetChild(3)->GetChild(0);
    EXPECT_EQ(background->GetComponent<engine::Image>()->color, exclusiveRow->Set()->color);
    EXPECT_EQ(background->GetChild(0)->GetComponent<engine::Image>()->sprite,
              exclusiveRow->Set()->Sprites()[3]);

    // Shown again, twice: the strip is filled anew, never piled up.
    for (int shown = 0; shown < 2; ++shown) {
        exclusiveRow->gameObject()->SetActive(false);
        exclusiveRow->gameObject()->SetActive(true);
        engine.RunFor(0.12);
        ASSERT_EQ(strip->childCount(), 5);
    }
    EXPECT_EQ(strip->GetChild(3)->GetChild(0)->GetChild(0)->GetComponent<engine::Image>()->sprite,
              exclusiveRow->Set()->Sprites()[3]);
}

TEST_F(ImageSetPanelTest, ASetWithFewerPicturesThanFitShowsOnlyThose) {
    std::vector<std::shared_ptr<ImageSet>> sets{
        std::make_shared<ImageSet>(0, "small", false, engine::Color::White(),
                                   std::vector<engine::Sprite>{engine::BuiltinSprites::Star()})};
    database = std::make_unique<ImageSetDatabase>(std::move(sets));
    auto* row = engine::Instantiate<ImageSetElement>(RowTemplate());
    row->Init(*database->ImageSets()[0]);
    engine.RunFor(0.12);
    EXPECT_EQ(row->previewParent->gameObject()->childCount(), 1);
}
