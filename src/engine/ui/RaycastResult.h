#pragma once
// One hit of a pointer ray: the graphic's object, where on the screen, and its place in the draw order
// (higher draws later, so it is on top).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    int sortingOrder = 0; // of the root canvas
    int depth = 0;        // index in the canvas's draw order

    bool isValid() const { return static_cast<bool>(gameObject); }
};

} // namespace engine
