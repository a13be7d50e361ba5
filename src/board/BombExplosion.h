#pragma once
// The end of a bomb, seen and heard: when the bomb on its object reaches zero, a flash swells and fades
// over the tile, sparks fly out from it, and the explosion sound plays, all at once and in half a
// second. The effect is drawn above the board's tiles (right after the board's grid among its siblings,
// so lines, bars and popups still cover it) and removes itself when done; a tile destroyed meanwhile takes
// nothing with it but its own listener.
#include "board/BombBoardItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pairpath {

class BombExplosion : public engine::Component {
public:
    float Duration = 0.5f; // seconds from the bang to the last spark gone
    int Sparks = 10;
    float Reach = 1.6f; // how far the sparks fly, in tile sizes
    const char* Sound = "explosion";

    void Start() override;
    void OnDestroy() override;

    // Plays the effect now, over this object's tile.
    void Explode();
    // The effect playing or last played, while it lasts.
    engine::GameObject* Effect() const { return _effect.Get(); }

private:
    void PlaceAboveTheBoard(engine::GameObject& effect) const;

    engine::Ref<BombBoardItem> _bomb;
    engine::Ref<engine::GameObject> _effect;
};

} // namespace pairpath
