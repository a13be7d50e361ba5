/*
 * Fills a level page by instantiating the element template under one parent and handing each new
 * element its level.
 */
#include "levels/CategoryDisplayPage.h"

#include "engine/log/Debug.h"
#include "levels/CategoryDisplayElement.h"

namespace pairpath {

// Earlier elements stay, so calling this twice leaves two sets of buttons.
void CategoryDisplayPage::SetUp(ICategoryData& category) {
    auto* parent = _setup.LevelsParent.Get();
    if (!parent) {
        parent = gameObject();
    }
    for (ILevelData* level : category.LevelDatas()) {
        auto* element = engine::Instantiate<CategoryDisplayElement>(_setup.ElementTemplate, parent);
        if (!element) {
            engine::Debug::LogError(
                "CategoryDisplayPage: the element template has no CategoryDisplayElement");
            return;
        }
        element->SetUp(level);
    }
}

} // namespace pairpath
