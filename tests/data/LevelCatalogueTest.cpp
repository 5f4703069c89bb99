/*
 * Checks how catalogue entries become level records and how the shipped catalogue fits the files
 * beside it. A level has two numbers: the one in the catalogue, which counts from 1, and the kind,
 * which a fixed table derives from it. Single entries are built in the test, while the shipped
 * catalogue is read from the build's assets.
 */
#include "data/LevelCatalogue.h"
#include "support/LevelRecords.h"

#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The kind is not simply the number less one: 4 gives 4, 5 gives 8 and 6 gives 3. Numbers outside
// 1 to 11 give 0, which is also the kind of level 1, so a 0 does not tell whether a level exists.
TEST(LevelCatalogueTest, level_numbers_give_their_kinds_by_the_fixed_table)
{
    const std::vector<std::pair<int, Level>> table = {{1, 0},   {2, 1}, {3, 2},  {4, 4},  {5, 8},
                                                      {6, 3},   {7, 5}, {8, 6},  {9, 7},  {10, 9},
                                                      {11, 10}, {0, 0}, {12, 0}, {-3, 0}, {1000, 0}};
    for (const auto& [number, kind] : table)
        EXPECT_EQ(LevelCatalogue::levelForNumber(number), kind) << number;
}

TEST(LevelCatalogueTest, an_entry_becomes_the_record_of_its_level)
{
    engine::PropertyMap entry{
        {"id", 8}, {"difficulty", 4}, {"name", "Combat"}, {"folder", "combat"}, {"active", true}};
    LevelRecord data = LevelCatalogue::recordFromEntry(test::catalogueRecord(entry));
    EXPECT_EQ(data.levelNumber, 8);
    // The entry has no kind of its own; 6 comes from the table for number 8.
    EXPECT_EQ(data.level, 6);
    EXPECT_EQ(data.difficulty, 4);
    EXPECT_EQ(data.name, "Combat");
    EXPECT_EQ(data.folder, "combat");
    EXPECT_TRUE(data.active);
}

TEST(LevelCatalogueTest, the_shipped_catalogue_holds_the_eleven_levels_in_order_with_level_1_playable)
{
    engine::Files files(WEXMOOR_BUILD_DIR "/assets", "xxhdpi");
    std::vector<LevelRecord> levels = LevelCatalogue::read(files);
    const std::vector<std::string> folders = {"harbour",    "islands",        "mountains",     "air-base",
                                              "night-city", "forest-fire",    "carrier-storm", "combat",
                                              "desert",     "alien-invasion", "arctic"};
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(levels.size(), folders.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].folder, folders[i]);
        EXPECT_EQ(levels[i].levelNumber, int(i + 1));
        EXPECT_GE(levels[i].difficulty, 1);
        EXPECT_FALSE(levels[i].name.empty());
        // Only a level whose files ship can be played.
        EXPECT_EQ(levels[i].active, files.exists("levels/" + levels[i].folder + "/level.xml"))
            << levels[i].folder;
    }
    EXPECT_TRUE(levels[0].active);

    std::optional<LevelRecord> found = LevelCatalogue::findLevel(10, files);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->folder, "alien-invasion");
    EXPECT_EQ(found->level, 9);
    // An unknown number gives no record at all, although the table alone would answer 0 for 12.
    EXPECT_FALSE(LevelCatalogue::findLevel(12, files));
}

using LevelCatalogueDeathTest = ::testing::Test;

TEST(LevelCatalogueDeathTest, an_entry_without_one_of_its_keys_is_a_data_error)
{
    // Only the folder is left out, so the error can name no other key. The pattern is a regular
    // expression, hence the escaped dots and brackets.
    engine::PropertyMap entry{{"id", 1}, {"difficulty", 1}, {"name", "Harbour"}, {"active", true}};
    EXPECT_EXIT(LevelCatalogue::recordFromEntry(test::catalogueRecord(entry)), testing::ExitedWithCode(2),
                "levels/levels\\.xml, key \\[0\\]\\.folder: required key is missing");
}

} // namespace
