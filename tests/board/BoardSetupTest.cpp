/*
 * Drives a real BoardBehaviour through building, layout, dealing pictures, reshuffling, reset and
 * cleaning, and checks the grid, tiles and counters it leaves behind. Tests either call Build,
 * which also runs a frame, or size the container themselves and call PlayGame with their own tile
 * factory. Draw then sets up positions that need known identifiers. Time passes only in the frames
 * a test runs, so destruction and animations are checked after Frames or Seconds, and hooks are
 * added before the call they are to change.
 */
#include "board/BoardFixture.h"
#include "board/NotImplementedException.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace pairpath::testing {
namespace {

using engine::GridLayoutGroup;

class BoardSetupTest : public BoardFixture {
protected:
    GridLayoutGroup& Layout() { return *cells->GetComponent<GridLayoutGroup>(); }
    std::map<int, int> TilesPerIdentifier() {
        std::map<int, int> perIdentifier;
        for (BoardItem* item : board->IterateItems()) {
            // Tiles without an identifier are gathered under -1, so a tile left out of the deal
            // shows up as an extra entry when the map is compared.
            ++perIdentifier[item->Identifier().value_or(-1)];
        }
        return perIdentifier;
    }
};

struct GroupCase {
    int Height;
    int Columns;
    int Tiles;
    // Tiles per picture number when pictures are handed out in order: 10 pictures, group after group.
    std::map<int, int> PerPicture;
};

TEST_F(BoardSetupTest, BuildsTheGridAndHandsOutPicturesInGroupsOfFourOrTwo) {
    // 48 tiles split evenly into groups of four; 30 do not, so they are dealt in pairs.
    const std::vector<GroupCase> cases = {
        // 48 tiles: 12 groups of 4 use pictures 1..9, 0, 1, 2.
        {6, 8, 48, {{0, 4}, {1, 8}, {2, 8}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}}},
        // 30 tiles: 15 groups of 2 use pictures 1..9, 0, 1..5.
        {5, 6, 30, {{0, 2}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}},
    };
    const auto pictures = Pictures(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tiles);
        ASSERT_EQ(Build(c.Height, c.Columns), c.Columns);
        const BoardGrid& grid = *board->Elements();
        EXPECT_EQ(grid.Width(), c.Columns + 2);
        EXPECT_EQ(grid.Height(), c.Height + 2);
        int margin = 0;
        int tiles = 0;
        for (int x = 0; x < grid.Width(); ++x) {
            for (int y = 0; y < grid.Height(); ++y) {
                EXPECT_EQ(grid.At(x, y)->Point, (GridPoint{x, y}));
                margin += grid.At(x, y)->IsMargin ? 1 : 0;
                tiles += grid.At(x, y)->Child() ? 1 : 0;
                EXPECT_EQ(grid.At(x, y)->IsMargin, !grid.At(x, y)->Child());
            }
        }
        EXPECT_EQ(tiles, c.Tiles);
        // The ring is two rows of the full grid width plus two columns of the board's height: for
        // 6 x 8 that is 2 * 10 + 2 * 6 = 32, which is also the 10 * 8 cells less the 48 tiles.
        EXPECT_EQ(margin, 2 * (c.Columns + 2) + 2 * c.Height);

        board->SetSpriteOptions(pictures, false, true, false);
        EXPECT_EQ(TilesPerIdentifier(), c.PerPicture);
        for (BoardItem* item : board->IterateItems()) {
            EXPECT_EQ(item->Picture(), pictures[static_cast<std::size_t>(*item->Identifier())]);
        }
    }
}

TEST_F(BoardSetupTest, ShuffledPicturesStillComeInWholeGroups) {
    Build(6, 8);
    board->SetSpriteOptions(Pictures(10), false, true, true);
    for (const auto& [identifier, count] : TilesPerIdentifier()) {
        // 12 groups over 10 pictures give some pictures more than one group, so the check asks for
        // multiples of four and not for exactly four.
        EXPECT_EQ(count % 4, 0) << identifier;
    }
    EXPECT_TRUE(board->Logic()->TryToGetMove());
}

TEST_F(BoardSetupTest, LayoutRoundsColumnsHalvesToEvenAndFixesTheRowCount) {
    struct Case {
        float Width;
        int Columns;
    };
    // Height 6 in 600 units without spacing: one column per 100 units of width.
    for (const Case c : {Case{850, 8}, Case{950, 10}, Case{749, 7}, Case{751, 8}}) {
        // 850 units give 8.5 columns and 950 give 9.5; going to the even neighbour makes them 8
        // and 10, where rounding halves up would make the first 9.
        cells->transform().sizeDelta = {c.Width, 600};
        EXPECT_EQ(
            board->PlayGame(
                6,
                [](engine::RectTransform& cell) {
                    return engine::GameObject::Create("Tile", cell.gameObject())->AddComponent<BoardItem>();
                }),
            c.Columns)
            << c.Width;
    }
    // Two margin rows of 100 units come off the height first, and the 6 board rows share the rest:
    // 400 / 6, about 66.7 units.
    EXPECT_FLOAT_EQ(Layout().cellSize.x, (600.0f - 200.0f) / 6);
    EXPECT_EQ(Layout().constraint, GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(Layout().constraintCount, 8);
}

TEST_F(BoardSetupTest, SpacingCountsInTheLayout) {
    Layout().spacing = {6, 6};
    // The fixed board area: 1040 x 1160 and height 8 give 7 columns of (1118 - 279.5) / 8 units.
    cells->transform().sizeDelta = {1040, 1160};
    EXPECT_EQ(board->PlayGame(
                  8,
                  [](engine::RectTransform& cell) {
                      return engine::GameObject::Create("Tile", cell.gameObject())->AddComponent<BoardItem>();
                  }),
              7);
    // 1160 less 7 gaps of 6 between 8 rows leaves 1118, or 139.75 a row. Two such rows go to the
    // margin, and the remaining 838.5 / 8 gives cells of 104.8125 units.
    EXPECT_FLOAT_EQ(Layout().cellSize.x, (1118.0f - 2 * 1118.0f / 8) / 8);
}

TEST_F(BoardSetupTest, BoardWidthHookFixesTheColumnsAndShrinksCellsThatDoNotFit) {
    // The hook is a static member, so it is not tied to this one board. Its answer of 4 wins over
    // the 8 columns the container is laid out for.
    BoardBehaviour::SetupBoardWidth.Add([] { return 4; });
    EXPECT_EQ(Build(6, 8), 4);
    EXPECT_EQ(board->Elements()->Width(), 6);
    const float cell = (600.0f - 200.0f) / 6;
    EXPECT_FLOAT_EQ(Layout().cellSize.x, cell);

    // The parent area sets the limit here. Six grid columns of about 66.7 units need 400, more
    // than 300, so the width is divided by 7, one more than the grid's columns, giving about 42.9
    // units.
    area->transform().sizeDelta = {300, 2000};
    Build(6, 8);
    EXPECT_FLOAT_EQ(Layout().cellSize.x, 300.0f / 7);
}

TEST_F(BoardSetupTest, WithoutShufflingCellsFillInGridOrderAndReshuffleChangesNothing) {
    board->DoTheShuffling.Add([] { return false; });
    std::vector<GridPoint> order;
    cells->transform().sizeDelta = {300, 300};
    board->PlayGame(3, [&order](engine::RectTransform& cell) {
        // The factory reads the socket's Point, so PlayGame must have set up a cell before it asks
        // for that cell's tile.
        order.push_back(cell.gameObject()->GetComponent<BoardSocket>()->Point);
        return engine::GameObject::Create("Tile", cell.gameObject())->AddComponent<BoardItem>();
    });
    const std::vector<GridPoint> gridOrder = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2},
                                              {2, 3}, {3, 1}, {3, 2}, {3, 3}};
    EXPECT_EQ(order, gridOrder);

    Draw({"abc", "def", "ghi"});
    // Nine different identifiers offer no move, yet with shuffling switched off the call returns
    // without throwing.
    board->Reshuffle(true, false);
    EXPECT_EQ(Drawing(), "abc\ndef\nghi\n");
}

TEST_F(BoardSetupTest, ShufflingScattersTheFactorysFirstTiles) {
    Build(6, 8, 6);
    std::vector<GridPoint> bombs;
    for (BoardItem* item : board->IterateItems()) {
        if (dynamic_cast<BombBoardItem*>(item) != nullptr) {
            bombs.push_back(item->gameObject()->parent()->GetComponent<BoardSocket>()->Point);
        }
    }
    ASSERT_EQ(bombs.size(), 6U);
    const std::vector<GridPoint> firstCells = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
    // Unshuffled, the six bombs would fill the first column from top to bottom; the shuffle is
    // random, so the test asks only that they do not.
    EXPECT_NE(bombs, firstCells);
}

TEST_F(BoardSetupTest, ReshuffleMovesIdentifiersNotTilesUntilAMoveExists) {
    // Picture numbers as the game deals them, and identifiers far apart as a hook may map them to.
    for (const int spread : {1, 50'000'000}) {
        Build(4, 4);
        // Only the two corner pairs match and neither connects: no move.
        Draw({"bcde", "fghi", "jklm", "enob"});
        for (BoardItem* item : board->IterateItems()) {
            // Multiplying keeps equal identifiers equal and different ones apart. The largest
            // letter here is o, 14, and 14 * 50,000,000 = 700,000,000 still fits a 32-bit int.
            item->SetIdentifier(*item->Identifier() * spread);
        }
        ASSERT_FALSE(board->Logic()->TryToGetMove());
        std::vector<BoardItem*> before(board->IterateItems().begin(), board->IterateItems().end());
        std::map<int, int> identifiers;
        for (BoardItem* item : before) {
            ++identifiers[*item->Identifier()];
        }

        board->Reshuffle(false, false);

        std::vector<BoardItem*> after(board->IterateItems().begin(), board->IterateItems().end());
        // The same tile objects in the same order show that no tile changed its place; the counts
        // below show that no identifier was lost or added.
        EXPECT_EQ(after, before) << "spread " << spread;
        std::map<int, int> shuffled;
        for (BoardItem* item : after) {
            ++shuffled[*item->Identifier()];
        }
        EXPECT_EQ(shuffled, identifiers) << "spread " << spread;
        EXPECT_TRUE(board->Logic()->TryToGetMove()) << "spread " << spread;
    }
}

TEST_F(BoardSetupTest, ReshuffleGivesUpWithFailAndLeavesThePicturesAlone) {
    Build(4, 4);
    // Pictures are dealt first so that a new deal by the failing reshuffle would show in the
    // comparison below.
    board->SetSpriteOptions(Pictures(16), false, false, false);
    // No two tiles match: no arrangement has a move, so none is even tried.
    Draw({"abcd", "efgh", "ijkl", "mnop"});
    std::vector<engine::Sprite> pictures;
    std::vector<std::optional<int>> identifiers;
    for (BoardItem* item : board->IterateItems()) {
        pictures.push_back(item->Picture());
        identifiers.push_back(item->Identifier());
    }
    try {
        board->Reshuffle(false, false);
        FAIL() << "no arrangement can have a move";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Fail!");
    }
    std::size_t i = 0;
    for (BoardItem* item : board->IterateItems()) {
        EXPECT_EQ(item->Identifier(), identifiers[i]) << "the tiles were dealt anew";
        EXPECT_EQ(item->Picture(), pictures[i++]);
    }
}

TEST_F(BoardSetupTest, ReshuffleOfABoardWithoutLiveTilesIsNotImplemented) {
    Build(3, 3);
    Draw({"...", "...", "..."});
    EXPECT_THROW(board->Reshuffle(false, false), NotImplementedException);
}

TEST_F(BoardSetupTest, ResetBringsEveryTileBackUnselected) {
    Build(3, 4);
    board->SetSpriteOptions(Pictures(3), false, false, false);
    Draw({"aa..", "bbcc", "dd.."});
    Tap(1, 2);
    ASSERT_TRUE(Tile(1, 2).IsSelected());

    board->ResetGame();
    // Tiles drawn as free were shrunk and need this time to grow back before their scales are
    // compared.
    Seconds(0.6);

    EXPECT_EQ(board->StartSocket(), nullptr);
    for (BoardItem* item : board->IterateItems()) {
        EXPECT_FALSE(item->IsFree());
        EXPECT_FALSE(item->IsSelected());
        EXPECT_EQ(item->transform()->localScale, engine::Vector3::One());
    }
    EXPECT_TRUE(board->Logic()->TryToGetMove());
}

TEST_F(BoardSetupTest, CleaningDestroysCellsTilesLinesAndStars) {
    Build(3, 4);
    // The Ref tests false once its object is destroyed, so the tile can be checked after the
    // cleaning without touching freed memory.
    engine::Ref<BoardItem> tile = &Tile(1, 1);
    engine::GameObject::Create("Leftover", effects);
    board->CleanBoard();
    EXPECT_EQ(board->Elements(), nullptr);
    // The grid is dropped at once, but destroyed objects go at the end of a frame, so their
    // absence can be checked only after one.
    Frames(1);
    EXPECT_FALSE(tile);
    EXPECT_EQ(effects->childCount(), 0);
    EXPECT_EQ(cells->childCount(), 0);
}

TEST_F(BoardSetupTest, PlayingStartsCountsAfreshAndRaisesGameStarted) {
    // The listener has to be in place before Build, which raises the event.
    const int started = Count(board->GameStarted);
    stars.SetValue(9);
    maxStars.SetValue(12);
    Build(3, 4);
    EXPECT_EQ(stars.Value(), 0);
    EXPECT_EQ(maxStars.Value(), 0);
    EXPECT_EQ(counts[started], 1);
    EXPECT_FALSE(board->AlmostComplete());
}

TEST_F(BoardSetupTest, NewTilesPopInScatteredAndPicturesChangeAfterTheirDelay) {
    Build(3, 4);
    // Right after creation every tile is still shrunk (each waits 0.2 to 0.4 seconds, then grows for
    // 0.15 to 0.2 seconds); 0.6 seconds later every one is full size.
    int shrunk = 0;
    for (BoardItem* item : board->IterateItems()) {
        shrunk += item->transform()->localScale == engine::Vector3::Zero() ? 1 : 0;
    }
    // Only one frame has run, far less than the shortest wait of 0.2 seconds, so all 3 * 4 tiles
    // are still at exactly zero.
    EXPECT_EQ(shrunk, 12);
    Seconds(0.6);
    for (BoardItem* item : board->IterateItems()) {
        EXPECT_EQ(item->transform()->localScale, engine::Vector3::One());
    }

    const auto pictures = Pictures(2);
    BoardItem& tile = Tile(1, 1);
    tile.SetIdentifier(0);
    // The updater holds a reference to the local pictures, so they must outlive its calls.
    tile.ImageUpdater = [&pictures](int i) { return pictures[static_cast<std::size_t>(i)]; };
    tile.UpdateImageFromIdentifier(false, false);
    tile.SetIdentifier(1);
    // With both flags set the picture changes only after a delay, while the tile is shrinking or
    // growing back. The old picture must still show at 2.2 seconds and the new one at 2.6, and the
    // tile must be back at full size by 3.1.
    tile.UpdateImageFromIdentifier(true, true);
    Seconds(2.2); // the delay, then part of the shrink
    EXPECT_EQ(tile.Picture(), pictures[0]);
    EXPECT_LT(tile.transform()->localScale.x, 1.0f);
    Seconds(0.4);
    EXPECT_EQ(tile.Picture(), pictures[1]);
    Seconds(0.5);
    EXPECT_EQ(tile.transform()->localScale, engine::Vector3::One());

    tile.SetIdentifier(std::nullopt);
    try {
        tile.UpdateImageFromIdentifier(false, false);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Identifier was not assigned!");
    }
}

} // namespace
} // namespace pairpath::testing
