#pragma once
// The level selection screen: when created it reloads the catalogue's progress and builds one page per
// ItemsPerPage levels (the last page holds the rest), named "1", "2", ... in order. The pages are built
// while their parent is inactive, so the layout is computed once, not per button; once the first frame
// has laid them out, every grid layout below the screen is switched off so that scrolling hundreds of
// buttons never lays them out again. Locks and stars stay live through the levels' observable values.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/values/ObservableValue.h"
#include "levels/ICategoryData.h"

#include <memory>
#include <string>
#include <vector>

namespace pairpath {

class LevelSelectionBehaviour : public engine::Component {
public:
    // A page of levels: a run of the catalogue, named by its one-based page number, never locked.
    class MockCategoryData final : public ICategoryData {
    public:
        std::string DisplayName() const override { return _displayName; }
        void SetDisplayName(std::string name) { _displayName = std::move(name); }
        Framework::Utility::IObservableValue<bool>& IsLocked() override { return _isLocked; }
        const std::vector<ILevelData*>& LevelDatas() const override { return _levelDatas; }
        void SetLevelDatas(std::vector<ILevelData*> levels) { _levelDatas = std::move(levels); }

    private:
        std::string _displayName;
        Framework::Utility::ObservableValue<bool> _isLocked{false};
        std::vector<ILevelData*> _levelDatas;
    };

    struct Setup {
        engine::Prefab PageTemplate;                 // a CategoryDisplayPage at its root
        engine::Ref<engine::GameObject> PagesParent; // receives the pages (the paged view's content)
        int ItemsPerPage = 20;                       // must be greater than 0
    };
    void Configure(Setup setup);

    int ItemsPerPage = 20;

    void Awake() override;
    void Start() override;

    const std::vector<std::unique_ptr<MockCategoryData>>& Categories() const { return _categories; }

private:
    void BuildPages();
    engine::Routine FreezeLayout();

    engine::Prefab _pageTemplate;
    engine::Ref<engine::GameObject> _pagesParent;
    std::vector<std::unique_ptr<MockCategoryData>>
        _categories; // the pages' data, alive as long as the screen
};

} // namespace pairpath
