#pragma once
// A level selection screen over a real catalogue: an engine stepped by the test, a preference store in
// the test's own folder behind the real save system, both registered the way start-up does it, and small
// page and button templates wired like the game's (name, lock, three stars, select action).
#include "common/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/saving/PrefsSaveManager.h"
#include "framework/saving/ServiceContainer.h"
#include "framework/values/ScriptableIntValue.h"
#include "levels/CategoryDisplayElement.h"
#include "levels/CategoryDisplayPage.h"
#include "levels/DisplayActiveScrollPage.h"
#include "levels/DisplayLockStateBehaviour.h"
#include "levels/DisplayPublicNameBehaviour.h"
#include "levels/DisplayStarsProgressBehaviour.h"
#include "levels/GameData.h"
#include "levels/LevelSelectionBehaviour.h"
#include "levels/SelectLevelBehaviour.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace levels_testing {

// A levels text with `count` levels of height 4 and a rewards text for it.
inline std::string LevelsText(int count) {
    std::string text = R"({"Levels":[)";
    for (int i = 0; i < count; ++i) {
        text += std::string(i ? "," : "") + R"({"Height":4})";
    }
    return text + "]}";
}
inline const char* RewardsText() {
    return R"({"Difficulties":[{"Height":4}]})";
}

class LevelScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Open(_folder.Path());
        Services().Clear();
        Services().AddService<Framework::Utility::ISaveSystem>(saves);
    }
    void TearDown() override {
        _engine.reset(); // the screens go first: they watch levels of the catalogue
        Services().Clear();
        engine::Prefs::Close();
    }
    static Framework::Utility::ServiceContainer& Services() {
        return Framework::Utility::ServiceContainer::Instance();
    }

    pairpath::GameData& MakeCatalogue(int levels) {
        auto data = std::make_shared<pairpath::GameData>(LevelsText(levels), RewardsText());
        Services().AddService<pairpath::GameData>(data);
        return *data;
    }

    // Progress as the save system would find it: the first `open` levels open, with the given stars.
    void StoreProgress(int levels, int open, const std::vector<int>& stars = {}) {
        std::string text = R"({"States":[)";
        for (int i = 0; i < levels; ++i) {
            int s = i < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(i)] : 0;
            text += std::string(i ? "," : "") + R"({"Stars":)" + std::to_string(s) + R"(,"Locked":)" +
                    (i < open ? "false" : "true") + "}";
        }
        engine::Prefs::SetString("GameDataSaveId", text + "]}");
    }

    // A button: the element at the root; the face (name, select action), three stars and the lock marks
    // as children, each display bound to the root's element.
    engine::Prefab ButtonTemplate() {
        auto* selected = &selectedLevel;
        return {"Level", [selected](engine::GameObject& root) {
                    auto* element = root.AddComponent<pairpath::CategoryDisplayElement>();
                    auto* face = engine::GameObject::Create("Face", &root);
                    auto* label = engine::GameObject::Create("Number", face)->AddComponent<engine::Text>();
                    auto* name = face->AddComponent<pairpath::DisplayPublicNameBehaviour>();
                    name->RequireDecoration = element;
                    name->Text = label;
                    auto* select = face->AddComponent<pairpath::SelectLevelBehaviour>();
                    select->RequireDecoration = element;
                    select->Configure(selected);

                    auto* stars = root.AddComponent<pairpath::DisplayStarsProgressBehaviour>();
                    stars->RequireDecoration = element;
                    for (int i = 0; i < 3; ++i) {
                        stars->StarsObjects.emplace_back(
                            engine::GameObject::Create("Star" + std::to_string(i), &root));
                    }
                    auto* lock = root.AddComponent<pairpath::DisplayLockStateBehaviour>();
                    lock->RequireDecoration = element;
                    lock->Locked = engine::GameObject::Create("Locked", &root);
                    lock->Unlocked = engine::GameObject::Create("Unlocked", &root);
                }};
    }

    // A page: its buttons laid out by a grid under "Levels".
    engine::Prefab PageTemplate() {
        auto button = ButtonTemplate();
        return {"Page", [button](engine::GameObject& root) {
                    auto* levels = engine::GameObject::Create("Levels", &root);
                    levels->AddComponent<engine::GridLayoutGroup>();
                    root.AddComponent<pairpath::CategoryDisplayPage>()->Configure({button, levels});
                }};
    }

    // The screen: a LevelSelectionBehaviour whose pages go under "Pages".
    pairpath::LevelSelectionBehaviour* OpenScreen(int itemsPerPage = 20) {
        auto page = PageTemplate();
        auto* screen = engine::Instantiate<pairpath::LevelSelectionBehaviour>(
            {"LevelSelection", [page, itemsPerPage](engine::GameObject& root) {
                 auto* pages = engine::GameObject::Create("Pages", &root);
                 root.AddComponent<pairpath::LevelSelectionBehaviour>()->Configure(
                     {page, pages, itemsPerPage});
             }});
        return screen;
    }

    // The screen as the game shows it: the pages in a paged view, with the page indicator beside it.
    struct PagedScreen {
        pairpath::LevelSelectionBehaviour* Selection;
        engine::HorizontalScrollSnap* View;
        engine::Text* Label;
    };
    PagedScreen OpenPagedScreen() {
        auto page = PageTemplate();
        auto* root = engine::Instantiate(
            {"LevelSelection", [page](engine::GameObject& screen) {
                 auto* view = engine::GameObject::Create("View", &screen);
                 view->transform().sizeDelta = {1000, 1400};
                 auto* content = engine::GameObject::Create("Pages", view);
                 auto* scroll = view->AddComponent<engine::ScrollRect>();
                 scroll->content = &content->transform();
                 auto* snap = view->AddComponent<engine::HorizontalScrollSnap>();
                 auto* selection = screen.AddComponent<pairpath::LevelSelectionBehaviour>();
                 selection->Configure({page, content, 20});
                 auto* label = engine::GameObject::Create("Page", &screen)->AddComponent<engine::Text>();
                 label->gameObject()->AddComponent<pairpath::DisplayActiveScrollPage>()->Configure(
                     {label, snap, selection});
             }});
        return {root->GetComponent<pairpath::LevelSelectionBehaviour>(),
                root->Find("View")->GetComponent<engine::HorizontalScrollSnap>(),
                root->Find("Page")->GetComponent<engine::Text>()};
    }

    static engine::GameObject* Pages(pairpath::LevelSelectionBehaviour* screen) {
        if (auto* view = screen->gameObject()->Find("View")) {
            return view->Find("Pages");
        }
        return screen->gameObject()->Find("Pages");
    }
    static engine::GameObject* Button(pairpath::LevelSelectionBehaviour* screen, int page, int index) {
        return Pages(screen)->GetChild(page)->Find("Levels")->GetChild(index);
    }
    static std::string NumberOn(engine::GameObject* button) {
        return button->Find("Face")->Find("Number")->GetComponent<engine::Text>()->text;
    }
    // "3L" for three stars and locked, "0O" for none and open.
    static std::string Look(engine::GameObject* button) {
        int stars = 0;
        for (int i = 0; i < 3; ++i) {
            stars += button->Find("Star" + std::to_string(i))->activeSelf() ? 1 : 0;
        }
        bool locked = button->Find("Locked")->activeSelf();
        EXPECT_NE(locked, button->Find("Unlocked")->activeSelf());
        return std::to_string(stars) + (locked ? "L" : "O");
    }

    Framework::Utility::ScriptableIntValue selectedLevel{0};

private:
    testing_support::TempFolder _folder;
    std::unique_ptr<engine::Engine> _engine = std::make_unique<engine::Engine>();

protected:
    engine::Engine& engine = *_engine;

private:
    std::shared_ptr<Framework::Utility::PrefsSaveManager> saves =
        std::make_shared<Framework::Utility::PrefsSaveManager>();
};

} // namespace levels_testing
