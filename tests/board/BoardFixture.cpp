/*
 * Builds a small play area by hand and wires a board into it, so tests can set up, tap and read
 * back a board as text. The constructor makes the objects and hands the board its templates; Build
 * then starts a game and fills the cells with tiles from MakeTile. Draw, Drawing, Tap and Tile
 * work on those tiles, so Build comes first. Positions count from 1, because the grid's outer ring
 * is left out of the drawings.
 */
#include "board/BoardFixture.h"

#include "board/BoardLineDrawer.h"
#include "board/StarBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILineRenderer.h"

namespace pairpath::testing {

namespace {

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    auto* object = engine::GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    return object;
}

// Both kinds share the root image, picture and border; a bomb adds a filled image and gets its own
// ConfigureBomb before the common Configure. All of this happens while the root is inactive.
BoardItem* MakeTile(engine::RectTransform& cell, bool bomb) {
    auto* root = engine::GameObject::Create(bomb ? "Bomb" : "Tile", cell.gameObject());
    root->SetActive(false); // wired before it wakes, as a template is
    root->transform().sizeDelta = {80, 80};
    root->AddComponent<engine::Image>();
    auto* picture = engine::GameObject::Create("Picture", root)->AddComponent<engine::Image>();
    auto* border = engine::GameObject::Create("Border", root)->AddComponent<engine::Image>();
    border->SetEnabled(false);
    BoardItem* item = nullptr;
    if (bomb) {
        auto* fill = engine::GameObject::Create("Fill", root)->AddComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        auto* bombItem = root->AddComponent<BombBoardItem>();
        bombItem->ConfigureBomb({fill, nullptr, 60});
        item = bombItem;
    } else {
        item = root->AddComponent<BoardItem>();
    }
    item->Configure({border, picture, root->GetComponent<engine::Image>(), 2});
    root->SetActive(true);
    return item;
}

} // namespace

BoardFixture::BoardFixture() {
    // A fixed seed gives every fixture the same random sequence, so results that draw on it repeat
    // from run to run.
    engine::Random::InitState(12345);
    area = Child("Area", nullptr, {2000, 2000});
    cells = Child("Cells", area, {800, 600});
    cells->AddComponent<engine::GridLayoutGroup>();
    effects = Child("Effects", area, {2000, 2000});
    counter = Child("Counter", area, {100, 100});
    counter->transform().SetAnchoredPosition({0, 900});
    board = engine::GameObject::Create("Board", area)->AddComponent<BoardBehaviour>();

    BoardBehaviour::Setup setup;
    setup.BorderSocketTemplate = {"Cell", [](engine::GameObject& root) { root.AddComponent<BoardSocket>(); }};
    setup.ElementsParent = cells->GetComponent<engine::GridLayoutGroup>();
    setup.StarAndLineParent = &effects->transform();
    // The star template keeps these pointers by value, as the locals end with the constructor.
    // They point at the fixture's own members, so the fixture must outlive the board's use of
    // them.
    auto* starsValue = &stars;
    auto* levelValue = &level;
    setup.StarBehaviourTemplate = {
        "Star", [starsValue, levelValue](engine::GameObject& root) {
            root.AddComponent<engine::Image>();
            root.AddComponent<StarBehaviour>()->Configure({starsValue, levelValue});
        }};
    setup.StarTarget = &counter->transform();
    setup.BoardDrawerTemplate = {"Line", [](engine::GameObject& root) {
                                     auto* line = root.AddComponent<engine::UILineRenderer>();
                                     root.AddComponent<BoardLineDrawer>()->Configure({line});
                                 }};
    setup.Stars = &stars;
    setup.MaxStars = &maxStars;
    board->Configure(setup);
}

BoardFixture::~BoardFixture() {
    // Both are static and outlive the fixture; what one test attached would otherwise still be
    // there in the next.
    BombBoardItem::GameStateSource.Clear();
    BoardBehaviour::SetupBoardWidth.Clear();
}

// Build(4, 6, 2) sizes the cell area to 600 x 400 and makes the first two tiles bombs, the rest
// plain. The result is the width PlayGame reports.
int BoardFixture::Build(int height, int columns, int bombs) {
    cells->transform().sizeDelta = {static_cast<float>(columns * 100), static_cast<float>(height * 100)};
    // Restarts the count, so a second Build on the same fixture gets its bombs too.
    tilesMade = 0;
    const int width = board->PlayGame(
        height, [this, bombs](engine::RectTransform& cell) { return MakeTile(cell, tilesMade++ < bombs); });
    Frames(1);
    return width;
}

BoardSocket& BoardFixture::Cell(int x, int y) const {
    return *board->Elements()->At(x, y);
}

// Calls the tile's handler directly with a default event, so no input queue or hit test is
// involved, and no release follows.
void BoardFixture::Tap(int x, int y) {
    engine::PointerEventData press;
    Tile(x, y).OnPointerDown(press);
}

// The cell must hold a tile: its child is dereferenced unchecked.
BoardItem& BoardFixture::Tile(int x, int y) const {
    return *Cell(x, y).Child();
}

// The first character of the first row lands on tile (1, 1). A dot frees the tile, and a letter
// sets its identifier: 'a' is 0, 'c' is 2. Tiles beyond a short row or the last row keep their
// state.
void BoardFixture::Draw(const std::vector<std::string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            BoardItem& tile = Tile(static_cast<int>(c) + 1, static_cast<int>(r) + 1);
            const char mark = rows[r][c];
            tile.SetIsFree(mark == '.');
            if (mark != '.') {
                tile.SetIdentifier(mark - 'a');
            }
            // Sets the scale both ways, so a tile freed by an earlier drawing is visible again
            // once it gets a letter.
            tile.transform()->localScale = tile.IsFree() ? engine::Vector3::Zero() : engine::Vector3::One();
        }
    }
}

// The reverse of Draw, with a newline after each row: rows "ab" and "a." read back as "ab\na.\n".
// Free wins over any identifier, and '?' marks a taken tile without one.
std::string BoardFixture::Drawing() const {
    std::string text;
    const BoardGrid& grid = *board->Elements();
    for (int y = 1; y < grid.Height() - 1; ++y) {
        for (int x = 1; x < grid.Width() - 1; ++x) {
            const BoardItem& tile = Tile(x, y);
            text +=
                tile.IsFree() ? '.' : (tile.Identifier() ? static_cast<char>('a' + *tile.Identifier()) : '?');
        }
        text += '\n';
    }
    return text;
}

std::vector<engine::Sprite> BoardFixture::Pictures(int count) {
    std::vector<engine::Sprite> pictures;
    for (int i = 0; i < count; ++i) {
        // The index goes into the low bits of the pixel, so picture 5 is 0xFF000005 and differs
        // from its neighbours in content as well as name.
        auto texture = engine::Texture::FromPixels(1, 1, {0xFF000000u | static_cast<std::uint32_t>(i)},
                                                   "picture" + std::to_string(i));
        pictures.push_back(engine::Sprite::Create(texture, "picture" + std::to_string(i)));
    }
    return pictures;
}

int BoardFixture::Count(engine::Event<>& list) {
    const int index = static_cast<int>(counts.size());
    counts.push_back(0);
    // Captures the index, not a reference to the counter, because a later push_back may move the
    // vector's storage. The list must not fire after the fixture is gone.
    list.Add([this, index] { ++counts[static_cast<std::size_t>(index)]; });
    return index;
}

} // namespace pairpath::testing
