/*
 * Cuts the level catalogue into runs and makes a page view for each while the pages' parent is
 * inactive. Awake does this work and logs how long it took; Start then launches the coroutine that
 * switches the grids off at the end of the frame. Configure has to come before Awake, because the
 * build reads the template, the parent and the page size there.
 */
#include "levels/LevelSelectionBehaviour.h"

#include "engine/async/Await.h"
#include "engine/log/Debug.h"
#include "engine/ui/GridLayoutGroup.h"
#include "framework/saving/ISaveSystem.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/CategoryDisplayPage.h"
#include "levels/GameData.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace pairpath {

using Framework::Utility::ServiceContainer;

void LevelSelectionBehaviour::Configure(Setup setup) {
    _pageTemplate = std::move(setup.PageTemplate);
    _pagesParent = setup.PagesParent;
    ItemsPerPage = setup.ItemsPerPage;
}

void LevelSelectionBehaviour::Awake() {
    auto started = std::chrono::steady_clock::now();
    BuildPages();
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
    engine::Debug::Log(
        fmt::format("LevelSelectionBehaviour installer took {0} milliseconds to execute.", elapsed.count()));
}

void LevelSelectionBehaviour::BuildPages() {
    auto* gameData = ServiceContainer::Instance().GetService<GameData>();
    if (!gameData) {
        engine::Debug::LogError(
            "LevelSelectionBehaviour: no level catalogue is registered; no pages are built");
        return;
    }
    // A size of 0 would keep the loop below from ever advancing, and a negative one would turn
    // into a huge unsigned step.
    if (ItemsPerPage <= 0) {
        engine::Debug::LogError(fmt::format(
            "LevelSelectionBehaviour: ItemsPerPage is {}, it must be greater than 0", ItemsPerPage));
        return;
    }
    // The saved progress is loaded before any page exists, so the pages are set up with it;
    // without a save system they show the catalogue as it stands.
    if (auto* saves = ServiceContainer::Instance().GetService<Framework::Utility::ISaveSystem>()) {
        saves->LoadState(*gameData);
    }

    auto* parent = _pagesParent.Get();
    if (!parent) {
        engine::Debug::LogError("LevelSelectionBehaviour: no pages parent is set; no pages are built");
        return;
    }
    parent->SetActive(false);

    const auto& levels = gameData->LevelDatas;
    const auto perPage = static_cast<std::size_t>(ItemsPerPage);
    // With 45 levels and 20 per page, first takes the values 0, 20 and 40, and the last run ends
    // at min(60, 45), so page "3" holds 5 levels.
    for (std::size_t first = 0, page = 1; first < levels.size(); first += perPage, ++page) {
        auto category = std::make_unique<MockCategoryData>();
        category->SetDisplayName(std::to_string(page));
        std::vector<ILevelData*> run;
        for (std::size_t i = first; i < std::min(first + perPage, levels.size()); ++i) {
            run.push_back(levels[i].get());
        }
        category->SetLevelDatas(std::move(run));
        auto* pageView = engine::Instantiate<CategoryDisplayPage>(_pageTemplate, parent);
        if (!pageView) {
            engine::Debug::LogError("LevelSelectionBehaviour: the page template has no CategoryDisplayPage");
            break;
        }
        pageView->SetUp(*category);
        // Moving the unique_ptr leaves the category at the same address, so the object given to
        // SetUp stays alive with the screen.
        _categories.push_back(std::move(category));
    }
    // This also runs after the break above, so a bad template does not leave the parent inactive.
    parent->SetActive(true);
}

void LevelSelectionBehaviour::Start() {
    StartCoroutine(FreezeLayout());
}

engine::Routine LevelSelectionBehaviour::FreezeLayout() {
    // Switching the grids off before they have run would leave their buttons unarranged.
    co_await engine::EndOfFrame();
    std::vector<engine::GridLayoutGroup*> grids;
    gameObject()->GetComponentsInChildren<engine::GridLayoutGroup>(grids, true);
    for (auto* grid : grids) {
        grid->SetEnabled(false);
    }
}

} // namespace pairpath
