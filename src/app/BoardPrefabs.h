#pragma once
// The board's templates, as an editor would author them: the grid cell, the tile (a raised rounded tile
// tinted with the picture set's colour, the picture on top, a bright outline while selected), the bomb
// tile (the same tile with a dark bomb badge in its top-right corner, ringed by the time it has left, and
// a slow rocking), the flying star and the connection line (a 14-unit polyline with rounded joins).
// Every part that only decorates ignores pointer rays, so a tap anywhere on a tile reaches the tile.
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "framework/values/IObservableValue.h"

namespace pairpath {

class BoardPrefabs {
public:
    using IntValue = Framework::Utility::IObservableValue<int>;

    static constexpr float LineThickness = 14;
    static constexpr engine::Color SelectionColor{1.0f, 0.82f, 0.25f, 1.0f};
    static constexpr engine::Color LineColor{1.0f, 0.84f, 0.35f, 1.0f};
    static constexpr engine::Color StarColor{1.0f, 0.8f, 0.2f, 1.0f};

    // A cell: its rectangle and its BoardSocket; it draws nothing itself.
    static engine::Prefab Cell();
    // Tiles stretch over the cell they are made in.
    static engine::Prefab Tile(engine::Color setColor);
    static engine::Prefab BombTile(engine::Color setColor, int secondsToExplode = 60);
    static engine::Prefab Star(IntValue* stars, IntValue* currentLevel);
    static engine::Prefab Line();
};

} // namespace pairpath
