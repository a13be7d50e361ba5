#pragma once
// A draw-order group: everything under its object is drawn together at its sorting order, higher orders
// in front; among equal orders the smaller depth (world z) is in front.
#include "engine/core/Component.h"

namespace Framework::Utility {

class SortingGroup : public engine::Component {
public:
    int sortingOrder = 0;

    // The group's z in the world: its own local z carried through each ancestor's z position and scale
    // (turns in the screen plane do not change depth).
    float WorldZ() const;
};

} // namespace Framework::Utility
