/*
 * Builds the surroundings of a level in code: the constructor opens the preference store,
 * registers the save system and assembles the board from small templates. A test then calls
 * MakeCatalogue, which turns its level list into JSON and registers the parsed data, and after
 * that MakePlayer, which wires a player to the board and the shared values and wakes it. The
 * counting and text helpers walk the board's tiles, so they describe whatever level is on it at
 * that moment. The destructor empties the service container, which outlives a single test.
 */
#include "play/PlayFixture.h"

#include "board/BoardLineDrawer.h"
#include "board/BoardSocket.h"
#include "board/BombBoardItem.h"
#include "board/StarBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/render/Texture.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILineRenderer.h"
#include "framework/saving/ServiceContainer.h"
#include "levels/BoardArea.h"

#include <fmt/format.h>

namespace play_testing {

namespace {

using Framework::Utility::ServiceContainer;

engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector2 size) {
    auto* object = engine::GameObject::Create(name, parent);
    object->transform().sizeDelta = size;
    return object;
}

// The parts of a plain tile; a bomb tile gets its fill too.
engine::Prefab TileTemplate(bool bomb) {
    // The lambda builds a tile later, each time the template is used, so it keeps its own copy of
    // `bomb`.
    return {bomb ? "Bomb" : "Tile", [bomb](engine::GameObject& root) {
                root.transform().Stretch();
                auto* background = root.AddComponent<engine::Image>();
                auto* picture = engine::GameObject::Create("Picture", &root)->AddComponent<engine::Image>();
                auto* border = engine::GameObject::Create("Border", &root)->AddComponent<engine::Image>();
                // The border starts switched off, so a new tile does not look selected.
                border->SetEnabled(false);
                pairpath::BoardItem* item = nullptr;
                if (bomb) {
                    auto* fill = engine::GameObject::Create("Fill", &root)->AddComponent<engine::Image>();
                    fill->type = engine::Image::Type::Filled;
                    auto* bombItem = root.AddComponent<pairpath::BombBoardItem>();
                    // The bomb's own settings come on top of the common ones below. Tests that
                    // wait for a bomb to run out depend on this 60.
                    bombItem->ConfigureBomb({fill, nullptr, 60});
                    item = bombItem;
                } else {
                    item = root.AddComponent<pairpath::BoardItem>();
                }
                // Shared by both kinds: a bomb item is a board item too, so it needs the same
                // border, picture and background.
                item->Configure({border, picture, background, 2});
            }};
}

} // namespace

PlayFixture::PlayFixture() {
    // A fixed seed gives each test the same random sequence from its start, whatever ran before
    // it.
    engine::Random::InitState(4242);
    engine::Prefs::Open(folder.Path());
    // The container is a single instance for the whole run, so services of an earlier test have to
    // go before this one adds its own.
    ServiceContainer::Instance().Clear();
    ServiceContainer::Instance().AddService<Framework::Utility::ISaveSystem>(saves);

    // The sets share no picture: the first holds numbers 0 to 11, the second 100 to 111. A tile's
    // picture therefore tells which set it came from.
    imageSets = std::make_unique<pairpath::ImageSetDatabase>(std::vector<std::shared_ptr<pairpath::ImageSet>>{
        std::make_shared<pairpath::ImageSet>(0, "first", false, engine::Color::FromRgb(0x336699),
                                             Pictures(12)),
        std::make_shared<pairpath::ImageSet>(1, "second", false, engine::Color::FromRgb(0x993366),
                                             Pictures(12, 100))});

    auto* area = Child("Area", nullptr, {1080, 1920});
    // The cells use the size and spacing constants of the real board area, so the layout works
    // with the game's measures.
    auto* cells = Child("Cells", area, {pairpath::BoardArea::Width, pairpath::BoardArea::Height});
    auto* layout = cells->AddComponent<engine::GridLayoutGroup>();
    layout->spacing = {pairpath::BoardArea::Spacing, pairpath::BoardArea::Spacing};
    auto* effects = Child("Effects", area, {1080, 1920});
    auto* counter = Child("Counter", area, {100, 100});
    counter->transform().SetAnchoredPosition({0, 900});
    board = engine::GameObject::Create("Board", area)->AddComponent<pairpath::BoardBehaviour>();

    pairpath::BoardBehaviour::Setup setup;
    setup.BorderSocketTemplate = {
        "Cell", [](engine::GameObject& root) { root.AddComponent<pairpath::BoardSocket>(); }};
    setup.ElementsParent = layout;
    setup.StarAndLineParent = &effects->transform();
    // Local pointers to the fixture's members, captured by value: the star template runs long
    // after this constructor has returned, when references to its locals would be dead.
    auto* starsValue = &stars;
    auto* levelValue = &selected;
    setup.StarBehaviourTemplate = {
        "Star", [starsValue, levelValue](engine::GameObject& root) {
            root.AddComponent<engine::Image>();
            root.AddComponent<pairpath::StarBehaviour>()->Configure({starsValue, levelValue});
        }};
    setup.StarTarget = &counter->transform();
    setup.BoardDrawerTemplate = {"Line", [](engine::GameObject& root) {
                                     auto* line = root.AddComponent<engine::UILineRenderer>();
                                     root.AddComponent<pairpath::BoardLineDrawer>()->Configure({line});
                                 }};
    setup.Stars = &stars;
    setup.MaxStars = &maxStars;
    board->Configure(setup);
}

// This body runs before the members are destroyed, so the store is closed while its temporary
// folder still exists.
PlayFixture::~PlayFixture() {
    ServiceContainer::Instance().Clear();
    engine::Prefs::Close();
}

pairpath::GameData& PlayFixture::MakeCatalogue(const std::vector<LevelText>& levels, int open, int seconds) {
    std::string text = R"({"Levels":[)";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelText& l = levels[i];
        // A comma goes before each level but the first, and doubled braces come out as single
        // ones. The list {{8, 2}} becomes
        // {"Levels":[{"Height":8,"BombCardCount":2,"Movement":0,"ImageSetIndex":0}]}.
        text += (i ? "," : "") +
                fmt::format(R"({{"Height":{0},"BombCardCount":{1},"Movement":{2},"ImageSetIndex":{3}}})",
                            l.Height, l.Bombs, l.Movement, l.ImageSet);
    }
    text += "]}";
    // Both entries use the same argument, so heights 4 and 8 get equal time. A level of another
    // height, such as 6, has no difficulty entry.
    const std::string rewards = fmt::format(
        R"({{"Difficulties":[{{"Height":4,"Seconds":{0}}},{{"Height":8,"Seconds":{0}}}]}})", seconds);
    catalogue = std::make_shared<pairpath::GameData>(text, rewards);
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        // With `open` = 2, levels 0 and 1 are unlocked and those from 2 on are locked; 0 locks
        // them all.
        catalogue->LevelDatas[static_cast<std::size_t>(i)]->IsLocked().SetValue(i >= open);
    }
    ServiceContainer::Instance().AddService<pairpath::GameData>(catalogue);
    return *catalogue;
}

pairpath::GamePlayer& PlayFixture::MakePlayer() {
    auto* object = engine::GameObject::Create("GamePlayer");
    // Off before the component is added, so the player wakes at the last SetActive, with its
    // configuration in place and the catalogue already registered.
    object->SetActive(false);
    player = object->AddComponent<pairpath::GamePlayer>();
    player->Configure({board, imageSets.get(), &enableTimer, &forceEnableTimer, &unlocking, &remaining,
                       TileTemplate(false), TileTemplate(true), &selected, &width, &height});
    object->SetActive(true);
    return *player;
}

// Matched bombs that the board still lists are counted as well; LiveTiles is the one that leaves
// out matched tiles.
int PlayFixture::BombCount() const {
    int bombs = 0;
    for (pairpath::BoardItem* item : board->IterateItems()) {
        bombs += dynamic_cast<pairpath::BombBoardItem*>(item) != nullptr ? 1 : 0;
    }
    return bombs;
}

int PlayFixture::LiveTiles() const {
    int live = 0;
    for (pairpath::BoardItem* item : board->IterateItems()) {
        live += item->IsFree() ? 0 : 1;
    }
    return live;
}

std::string PlayFixture::Identifiers() const {
    std::string text;
    for (pairpath::BoardItem* item : board->IterateItems()) {
        // A number is followed by a space, a dot is not: tiles 3, matched, 5 give "3 .5 ". A tile
        // without an identifier shows as -1.
        text += item->IsFree() ? std::string(".") : std::to_string(item->Identifier().value_or(-1)) + " ";
    }
    return text;
}

std::vector<engine::Sprite> PlayFixture::Pictures(int count, int first) {
    std::vector<engine::Sprite> pictures;
    for (int i = first; i < first + count; ++i) {
        // The number goes into the low bits of an opaque pixel and into the name, so pictures
        // differ in both: Pictures(12, 100) starts with 0xFF000064 and "picture100".
        auto texture = engine::Texture::FromPixels(1, 1, {0xFF000000u | static_cast<std::uint32_t>(i)},
                                                   "picture" + std::to_string(i));
        pictures.push_back(engine::Sprite::Create(texture, "picture" + std::to_string(i)));
    }
    return pictures;
}

} // namespace play_testing
