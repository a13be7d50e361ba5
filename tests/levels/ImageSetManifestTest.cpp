/*
 * Checks that a JSON manifest is turned into image sets, and that unusable text raises a
 * ContentError whose message leads to the faulty entry. Read takes the text alone, so the cases
 * need no files or engine set-up.
 */
#include "levels/ImageSetManifest.h"

#include "levels/ContentError.h"

#include <gtest/gtest.h>

using pairpath::ContentError;
using pairpath::ImageSetManifest;

TEST(ImageSetManifestTest, ReadsSetsWithTheirPictureNamesAndTint) {
    auto sets = ImageSetManifest::Read(
        R"({"Sets":[{"Index":0,"Name":"Animals","Folder":"animals","Color":"#F5D9B0","Exclusive":false,)"
        R"("Pictures":["00.png","01.png"]},)"
        R"({"Index":3,"Name":"Space","Folder":"space","Color":"#000080","Exclusive":true,"Pictures":["a.png"]}]})");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->Index, 0);
    EXPECT_EQ(sets[0]->Name(), "Animals");
    EXPECT_FALSE(sets[0]->IsExclusive);
    // Each name is the folder joined to the file name with its extension removed.
    EXPECT_EQ(sets[0]->PictureNames(), (std::vector<std::string>{"animals/00", "animals/01"}));
    EXPECT_EQ(sets[0]->color, engine::Color::FromRgb(0xF5D9B0));
    // The index is taken from the entry, not from its position: the second set is 3, not 1.
    EXPECT_EQ(sets[1]->Index, 3);
    EXPECT_TRUE(sets[1]->IsExclusive);
    EXPECT_EQ(sets[1]->PictureCount(), 1u);
}

TEST(ImageSetManifestTest, UnusableManifestsNameTheAssetAndTheFault) {
    // The fields after Index, shared by two entries so that the repeated Index is what the case
    // trips over.
    const std::string set = R"("Name":"A","Folder":"a","Color":"#FFFFFF","Pictures":["0.png"])";
    struct Case {
        std::string Text, Fault;
    };
    // Messages count sets from one, so "set 2" is the second entry. The last case, with a string
    // as its Index, expects just the asset prefix.
    for (const auto& c : {
             Case{"{not json", "pictures/sets: Not valid JSON"},
             Case{"{}", "pictures/sets: no picture sets"},
             Case{R"({"Sets":[{"Index":1,)" + set + R"(},{"Index":1,)" + set + "}]}", "set 2 repeats Index 1"},
             Case{R"({"Sets":[{"Index":0,"Folder":"a","Color":"white","Pictures":["0.png"]}]})",
                  "set 1 has the colour \"white\", not #RRGGBB"},
             Case{R"({"Sets":[{"Index":0,"Folder":"a","Color":"#FFFFFF","Pictures":[]}]})", "set 1 has no pictures"},
             Case{R"({"Sets":[{"Index":"0"}]})", "pictures/sets: "},
         }) {
        SCOPED_TRACE(c.Text);
        try {
            ImageSetManifest::Read(c.Text);
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // A substring is enough, so the message may say more than the expected fault.
            EXPECT_NE(std::string(error.what()).find(c.Fault), std::string::npos) << error.what();
        }
    }
}
