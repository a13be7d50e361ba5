#pragma once
// One page of the level selection: it makes one element from its template per level of its category,
// in order, under its levels parent, and hands each element its level.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "levels/ICategoryData.h"

namespace pairpath {

class CategoryDisplayPage : public engine::Component {
public:
    struct Setup {
        engine::Prefab ElementTemplate;               // a CategoryDisplayElement at its root
        engine::Ref<engine::GameObject> LevelsParent; // receives the elements (a grid, usually)
    };
    void Configure(Setup setup) { _setup = std::move(setup); }

    virtual void SetUp(ICategoryData& category);

private:
    Setup _setup;
};

} // namespace pairpath
