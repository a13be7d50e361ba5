/*
 * Exercises the level screen from catalogue to button: paging, live updates, selection and
 * refusals, and then the same displays used outside the screen. A test registers a catalogue
 * first, because the screen looks it up while it is being built, and then opens the screen and
 * changes level values or rebinds a button's element. Results are read from the objects
 * themselves, mostly through the fixture's Look and NumberOn. The displays follow observable
 * values, so most changes show at once without stepping the engine.
 */
#include "LevelScreenFixture.h"
#include "common/LogCapture.h"
#include "levels/DecorateActiveGame.h"
#include "levels/DisplayProgressBehaviour.h"

using levels_testing::LevelScreenFixture;
using pairpath::LevelSelectionBehaviour;

namespace {
using LevelSelectionTest = LevelScreenFixture;
}

TEST_F(LevelSelectionTest, FortyFiveLevelsMakePagesOfTwentyTwentyAndFive) {
    MakeCatalogue(45);
    // Must exist before the screen opens, since the timing message checked at the end is logged
    // during building.
    engine::LogCapture log;
    auto* screen = OpenScreen();

    auto* pages = Pages(screen);
    ASSERT_EQ(pages->childCount(), 3);
    EXPECT_TRUE(pages->activeSelf());
    const auto& categories = screen->Categories();
    ASSERT_EQ(categories.size(), 3u);
    int counts[] = {20, 20, 5};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(categories[static_cast<std::size_t>(p)]->DisplayName(), std::to_string(p + 1));
        EXPECT_FALSE(categories[static_cast<std::size_t>(p)]->IsLocked().Value());
        EXPECT_EQ(pages->GetChild(p)->Find("Levels")->childCount(), counts[p]);
    }
    EXPECT_EQ(NumberOn(Button(screen, 0, 0)), "1");
    // Numbers run on across pages: page 1, index 19 is level 20 + 19 = 39 counted from zero, shown
    // as 40.
    EXPECT_EQ(NumberOn(Button(screen, 1, 19)), "40");
    EXPECT_EQ(NumberOn(Button(screen, 2, 4)), "45");
    EXPECT_EQ(log.Count("LevelSelectionBehaviour installer took "), 1);
    EXPECT_TRUE(log.Contains(" milliseconds to execute."));
}

TEST_F(LevelSelectionTest, ButtonsShowTheSavedProgressAndFollowItsChanges) {
    auto& catalogue = MakeCatalogue(4);
    StoreProgress(4, 2, {3, 1}); // saved after the catalogue was built: the screen reloads it
    auto* screen = OpenScreen();
    EXPECT_EQ(Look(Button(screen, 0, 0)), "3O");
    EXPECT_EQ(Look(Button(screen, 0, 1)), "1O");
    EXPECT_EQ(Look(Button(screen, 0, 2)), "0L");

    // Changes go to the catalogue's own level objects, the ones the buttons watch, so no reload or
    // frame is needed before looking again.
    catalogue.LevelDatas[2]->IsLocked().SetValue(false);
    catalogue.LevelDatas[2]->Stars().SetValue(5); // more stars than star objects shows them all
    catalogue.LevelDatas[0]->Stars().SetValue(0);
    EXPECT_EQ(Look(Button(screen, 0, 2)), "3O");
    EXPECT_EQ(Look(Button(screen, 0, 0)), "0O");
}

TEST_F(LevelSelectionTest, AnInactiveButtonStopsFollowingAndCatchesUpWhenShownAgain) {
    auto& catalogue = MakeCatalogue(2);
    auto* screen = OpenScreen();
    auto* button = Button(screen, 0, 1);
    button->SetActive(false);
    catalogue.LevelDatas[1]->Stars().SetValue(2);
    catalogue.LevelDatas[1]->IsLocked().SetValue(false);
    // Both changes were missed while the button was inactive; activating it reads the current
    // values again.
    EXPECT_EQ(Look(button), "0L");
    button->SetActive(true);
    EXPECT_EQ(Look(button), "2O");
}

TEST_F(LevelSelectionTest, EveryGridBelowTheScreenIsSwitchedOffAfterTheFirstFrame) {
    MakeCatalogue(45);
    auto* screen = OpenScreen();
    Pages(screen)->GetChild(2)->SetActive(false); // an inactive page is frozen as well
    std::vector<engine::GridLayoutGroup*> grids;
    // The true argument includes inactive objects; without it the grid on the page just hidden
    // would not be found.
    screen->gameObject()->GetComponentsInChildren<engine::GridLayoutGroup>(grids, true);
    ASSERT_EQ(grids.size(), 3u);
    for (auto* grid : grids) {
        EXPECT_TRUE(grid->enabled());
    }
    // Building the screen leaves the grids enabled; they are switched off during this first step.
    engine.Step(1.0 / 60);
    for (auto* grid : grids) {
        EXPECT_FALSE(grid->enabled());
    }
}

TEST_F(LevelSelectionTest, PressingAButtonSelectsItsLevel) {
    MakeCatalogue(45);
    auto* screen = OpenScreen();
    auto* select = Button(screen, 1, 2)->Find("Face")->GetComponent<pairpath::SelectLevelBehaviour>();
    int raised = 0;
    select->Selected.Add([&] { ++raised; });
    select->Select();
    // Page 1, index 2 is 1 × 20 + 2 = 22: the stored selection counts from zero, while the
    // button's label would read 23.
    EXPECT_EQ(selectedLevel.Value(), 22);
    EXPECT_EQ(raised, 1);
}

TEST_F(LevelSelectionTest, SelectRefusesWhatIsNotALevel) {
    MakeCatalogue(3);
    auto* screen = OpenScreen();
    // A known selection to compare with at the end: none of the refused presses may change it.
    selectedLevel.SetValue(1);
    // Created after the screen has opened, so the building messages stay out of the lines that
    // must all be errors.
    engine::LogCapture log;

    // A button showing a page rather than a level.
    auto* face = Button(screen, 0, 0)->Find("Face");
    auto* select = face->GetComponent<pairpath::SelectLevelBehaviour>();
    auto* element = Button(screen, 0, 0)->GetComponent<pairpath::CategoryDisplayElement>();
    element->SetUp(screen->Categories()[0].get());
    select->Select();
    EXPECT_EQ(log.Count("RequireDecoration decorated object is not LevelData"), 1);
    // An element showing nothing is refused with the same message as one showing a page, which
    // brings the running count to 2.
    element->SetUp(nullptr);
    select->Select();
    EXPECT_EQ(log.Count("RequireDecoration decorated object is not LevelData"), 2);

    // A select action bound to something that provides no decorated object.
    select->RequireDecoration = face->GetComponent<pairpath::DisplayPublicNameBehaviour>();
    select->Select();
    EXPECT_EQ(log.Count("RequireDecoration is not IRequireDecoration"), 1);
    EXPECT_EQ(selectedLevel.Value(), 1);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Level, engine::LogLevel::Error);
    }
}

TEST_F(LevelSelectionTest, ADisplayKeepsItsLookForAnObjectItCantShow) {
    auto& catalogue = MakeCatalogue(3);
    catalogue.LevelDatas[1]->Stars().SetValue(2);
    auto* screen = OpenScreen();
    auto* button = Button(screen, 0, 1);
    EXPECT_EQ(Look(button), "2L");
    auto* element = button->GetComponent<pairpath::CategoryDisplayElement>();
    // Rebinding the element reaches each display on the button, and each takes from the new object
    // only what that object offers.
    element->SetUp(screen->Categories()[0].get()); // a page: a name and a lock, but no stars
    EXPECT_EQ(NumberOn(button), "1");
    EXPECT_EQ(Look(button), "2O"); // the page's lock; the level's stars stay shown...
    catalogue.LevelDatas[1]->Stars().SetValue(1);
    EXPECT_EQ(Look(button), "2O"); // ...but no longer followed
}

TEST_F(LevelSelectionTest, TheLevelInPlayIsShownWithTheButtonDisplays) {
    auto& catalogue = MakeCatalogue(3);
    catalogue.LevelDatas[1]->Stars().SetValue(2);
    selectedLevel.SetValue(1);

    auto* hud = engine::GameObject::Create("Hud");
    // Inactive while it is wired, so the displays first run with their decoration, stars and text
    // already set.
    hud->SetActive(false);
    auto* active = hud->AddComponent<pairpath::DecorateActiveGame>();
    active->Configure(&selectedLevel);
    auto* stars = hud->AddComponent<pairpath::DisplayStarsProgressBehaviour>();
    stars->RequireDecoration = active;
    for (int i = 0; i < 3; ++i) {
        stars->StarsObjects.emplace_back(engine::GameObject::Create("Star", hud));
    }
    auto* name = hud->AddComponent<pairpath::DisplayPublicNameBehaviour>();
    name->RequireDecoration = active;
    name->Text = engine::GameObject::Create("Name", hud)->AddComponent<engine::Text>();
    hud->SetActive(true);

    EXPECT_EQ(active->DecorateObject().Value(), catalogue.LevelDatas[1].get());
    EXPECT_EQ(name->Text->text, "2");
    // Children 0 to 2 are the stars and child 3 is the name. Two stars light children 0 and 1 and
    // leave child 2 off.
    EXPECT_TRUE(hud->GetChild(1)->activeSelf());
    EXPECT_FALSE(hud->GetChild(2)->activeSelf());

    // The next level starts while the display is hidden; it shows that level when it comes back.
    hud->SetActive(false);
    // Level 2 has no stars, so on return the name reads "3" and even the first star is off.
    selectedLevel.SetValue(2);
    hud->SetActive(true);
    EXPECT_EQ(name->Text->text, "3");
    EXPECT_FALSE(hud->GetChild(0)->activeSelf());
}

TEST_F(LevelSelectionTest, WithoutACatalogueOrWithNoRoomPerPageNothingIsBuilt) {
    engine::LogCapture log;
    // The fixture clears the services before each test, so no catalogue is registered here.
    auto* screen = OpenScreen();
    EXPECT_EQ(Pages(screen)->childCount(), 0);
    EXPECT_TRUE(log.Contains("no level catalogue is registered"));

    MakeCatalogue(3);
    // The catalogue is present this time, so the page size of 0 is what stops the building.
    auto* second = OpenScreen(0);
    EXPECT_EQ(Pages(second)->childCount(), 0);
    EXPECT_TRUE(log.Contains("ItemsPerPage is 0"));
}

namespace {
// Something with a progress, as no level of the catalogue has one.
class Quest final : public pairpath::IHaveProgress {
public:
    Framework::Utility::IObservableValue<float>& Progress() override { return _progress; }

private:
    Framework::Utility::ObservableValue<float> _progress{0};
};
} // namespace

// The first p × count objects are active, rounded to the nearest count with halves to the even one, and
// the fill image follows p.
TEST_F(LevelSelectionTest, AProgressShowsItsShareOfObjectsRoundedHalfToEven) {
    auto* root = engine::GameObject::Create("Progress");
    root->SetActive(false); // wired before the display first looks for its decoration
    auto* element = root->AddComponent<pairpath::CategoryDisplayElement>();
    auto* display = root->AddComponent<pairpath::DisplayProgressBehaviour>();
    display->RequireDecoration = element;
    display->FillImage = engine::GameObject::Create("Fill", root)->AddComponent<engine::Image>();
    // A local that the display watches through the element; it must outlive that link, which is
    // why the root is destroyed by hand at the end.
    Quest quest;
    element->SetUp(&quest);
    root->SetActive(true);
    struct Case {
        int Objects;
        float Progress;
        int Active;
    };
    // The halves decide these cases: 3 × 0.5 = 1.5 gives 2, 5 × 0.5 = 2.5 gives 2, 4 × 0.125 = 0.5
    // gives 0 and 4 × 0.375 = 1.5 gives 2.
    for (auto c : {Case{3, 0.5f, 2}, Case{5, 0.5f, 2}, Case{4, 0.125f, 0}, Case{4, 0.375f, 2}, Case{4, 1, 4},
                   Case{4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Progress << " of " << c.Objects);
        // Only the list is emptied; parts from earlier cases stay under the root but are no longer
        // counted.
        display->ObjectsProgress.clear();
        for (int i = 0; i < c.Objects; ++i) {
            display->ObjectsProgress.emplace_back(engine::GameObject::Create("Part", root));
        }
        // Two cases in a row use 0.5. Going through -1 makes the next line a real change, so the
        // display is updated for the new list of objects.
        quest.Progress().SetValue(-1);
        quest.Progress().SetValue(c.Progress);
        int active = 0;
        for (auto& part : display->ObjectsProgress) {
            active += part->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(active, c.Active);
        // The fill takes the exact progress, without the rounding applied to the objects.
        EXPECT_FLOAT_EQ(display->FillImage->fillAmount, c.Progress);
    }
    engine::DestroyImmediate(root); // the display lets go of the quest's value while the quest still exists
}
