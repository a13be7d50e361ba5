/*
 * Checks how packaged assets are found by name, which names and links are refused, and where the
 * assets folder is looked for. The fixture writes a small tree into a temporary folder and points
 * Resources at it before each of its tests, so the lookups depend on the state that Initialize
 * leaves behind. Lookups answer with std::nullopt for nothing found, and the captured log tells a
 * refused name from one that is merely missing. The candidates test at the end needs no fixture,
 * since it only compares paths.
 */
#include "engine/storage/Resources.h"

#include "common/LogCapture.h"
#include "common/TempFolder.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

using engine::AtomicFile;
using engine::LogCapture;
using engine::Resources;
namespace fs = std::filesystem;

namespace {

// A small packaged assets folder, chosen through the --assets override.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& root = _assets.Path();
        for (auto folder : {"data", "pictures/crosspromo", "pictures/0", "fonts"}) {
            fs::create_directories(root / folder);
        }
        AtomicFile::Write(root / "levels.json", R"({"Levels":[]})");
        AtomicFile::Write(root / "rewards.json", "");
        AtomicFile::Write(root / "notes.txt", "plain text");
        AtomicFile::Write(root / "data" / "Currency.json", R"({"Hints":3})");
        AtomicFile::Write(root / "pictures" / "crosspromo" / "other_game.jpg", "jpg");
        AtomicFile::Write(root / "pictures" / "0" / "1.png", "png");
        AtomicFile::Write(root / "fonts" / "Game.ttf", "ttf");
        // weakly_canonical resolves links and dots, so the comparison holds even where the
        // temporary folder is itself reached through a link. If this assertion fails, the test
        // body is not run.
        ASSERT_EQ(Resources::Initialize(root), fs::weakly_canonical(root));
    }
    const fs::path& Root() const { return _assets.Path(); }

private:
    testing_support::TempFolder _assets;
};

} // namespace

TEST_F(ResourcesTest, AssetsAreFoundByName) {
    EXPECT_EQ(Resources::LoadText("levels"), R"({"Levels":[]})");
    EXPECT_EQ(Resources::LoadText("notes"), "plain text");
    EXPECT_EQ(Resources::LoadText("rewards"), ""); // present but empty is not missing
    EXPECT_EQ(Resources::LoadDataAsset("Currency"), R"({"Hints":3})");
    // Picture names carry no extension: the same call finds a .jpg here and a .png below.
    EXPECT_EQ(Resources::PicturePath("crosspromo/other_game"),
              Root() / "pictures" / "crosspromo" / "other_game.jpg");
    EXPECT_EQ(Resources::PicturePath("0/1"), Root() / "pictures" / "0" / "1.png");
    EXPECT_EQ(Resources::FilePath("fonts/Game.ttf"), Root() / "fonts" / "Game.ttf");
}

TEST_F(ResourcesTest, MissingAssetsAreNothingAndEscapingNamesAreRefused) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("config"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("fonts"), std::nullopt); // a folder is no text asset
    // levels.json lies in the root, not in data, and the data lookup does not fall back to it.
    EXPECT_EQ(Resources::LoadDataAsset("levels"), std::nullopt);
    EXPECT_EQ(Resources::PicturePath("crosspromo/unknown"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()); // missing is the caller's call to report

    // This file really exists just outside the root, so a check for existence alone would let
    // "../secret" load. Each of the four names adds one log line, hence the count of 4.
    AtomicFile::Write(Root().parent_path() / "secret.json", "{}");
    for (auto name : {"../secret", "/etc/passwd", "data/../../secret", ""}) {
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    }
    EXPECT_EQ(log.Count("Refused the asset name"), 4);
    fs::remove(Root().parent_path() / "secret.json");
}

TEST_F(ResourcesTest, ASymbolicLinkLeadingOutOfTheAssetsFolderIsRefused) {
    testing_support::TempFolder outside;
    AtomicFile::Write(outside.Path() / "secret.json", "{}");
    // The link's own path lies inside the root and only its target is outside, so comparing names
    // is not enough. The next link is a folder in the middle of a name.
    fs::create_symlink(outside.Path() / "secret.json", Root() / "linked.json");
    fs::create_directory_symlink(outside.Path(), Root() / "data" / "elsewhere");
    AtomicFile::Write(Root() / "real.json", "[1]");
    fs::create_symlink(Root() / "real.json", Root() / "inside.json");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("linked"), std::nullopt);
    EXPECT_EQ(Resources::LoadDataAsset("elsewhere/secret"), std::nullopt);
    EXPECT_EQ(log.Count("leads out of the assets folder"), 2);
    EXPECT_EQ(Resources::LoadText("inside"), "[1]") << "a link within the folder is fine";
}

TEST_F(ResourcesTest, AMissingOverrideFolderIsReportedAndNothingLoads) {
    LogCapture log;
    // This replaces the good root from SetUp: after the failure even "levels", which the fixture
    // wrote, no longer loads.
    EXPECT_EQ(Resources::Initialize(Root() / "nowhere"), std::nullopt);
    EXPECT_EQ(log.Count("No assets folder found"), 1);
    EXPECT_TRUE(log.Contains((Root() / "nowhere").string()));
    EXPECT_EQ(Resources::LoadText("levels"), std::nullopt);
}

TEST(Resources, CandidatesGoFromTheBinaryOutwards) {
    // Without an override there are three places to try, in this order; with one, it is the only
    // candidate.
    auto exe = fs::path("/opt/pairpath/bin");
    auto candidates = Resources::Candidates(std::nullopt, exe);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates[0], exe / "assets");
    EXPECT_EQ(candidates[1], exe / ".." / "share" / "pairpath" / "assets");
    EXPECT_EQ(candidates[2], fs::path(PAIRPATH_SOURCE_ASSETS));
    EXPECT_EQ(Resources::Candidates(fs::path("/my/assets"), exe), std::vector<fs::path>{"/my/assets"});
}
