/*
 * Checks how asset names become files under a root and a search folder, and what happens when that
 * fails. A name is first tested for leaving the root, then looked up in the current search folder,
 * and then read as text, bytes or a property list. The read functions return an error to the
 * caller, while the require functions end the process. Whole-file writing, bounded reading and the
 * choice of the default root from the environment are covered too.
 */
#include "engine/io/Files.h"

#include "support/ScopedProgramIdentity.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using engine::Files;
using engine::PropertyValue;

namespace {

const std::string ASSETS = std::string(WEXMOOR_FIXTURES) + "/io/assets";

} // namespace

TEST(FilesTest, looks_names_up_in_the_search_path_only)
{
    Files files(ASSETS, "hdpi");
    EXPECT_EQ(files.fullPath("levels/levels.xml"), ASSETS + "/hdpi/levels/levels.xml");
    EXPECT_EQ(files.requireMap("levels/levels.xml").at("density"), PropertyValue("hdpi"));

    // The same name now resolves in another folder; the differing density values prove which file
    // was read.
    ASSERT_TRUE(files.setSearchPath("xxhdpi"));
    EXPECT_EQ(files.requireMap("levels/levels.xml").at("density"), PropertyValue("xxhdpi"));
    // note.txt lies in hdpi and root-only.txt in the root. Neither is found from xxhdpi, so there
    // is no falling back to another density or to the parent.
    EXPECT_FALSE(files.exists("note.txt"));
    EXPECT_FALSE(files.exists("root-only.txt"));

    ASSERT_TRUE(files.setSearchPath(""));
    // Names now count from the asset root itself, so a density file is reached by naming its
    // folder.
    EXPECT_TRUE(files.exists("root-only.txt"));
    EXPECT_TRUE(files.exists("hdpi/note.txt"));
}

TEST(FilesTest, exists_only_for_regular_files)
{
    Files files(ASSETS, "hdpi");
    EXPECT_TRUE(files.exists("note.txt"));
    EXPECT_TRUE(files.exists("./levels/levels.xml"));
    EXPECT_FALSE(files.exists("levels"));
    EXPECT_FALSE(files.exists("levels/"));
    EXPECT_FALSE(files.exists("missing.xml"));
    EXPECT_EQ(files.fullPath("missing.xml"), "");
}

TEST(FilesTest, refuses_names_that_leave_the_asset_root)
{
    Files files(ASSETS, "hdpi");
    // A ".." component is refused even where the path would stay inside, as in "a/..". The
    // explicit length 10 keeps the embedded NUL in the last name; as a C string it would end there
    // and pass for note.txt.
    const std::vector<std::string> escaping = {
        "../root-only.txt", "levels/../../root-only.txt", "..", "a/..",
        "/etc/passwd",      "levels\\levels.xml",         "",   std::string("note.txt\0x", 10)};
    for (const std::string& name : escaping) {
        EXPECT_FALSE(Files::isSafeName(name)) << name;
        EXPECT_FALSE(files.exists(name)) << name;
        EXPECT_FALSE(files.readText(name)) << name;
        EXPECT_EQ(files.readPropertyMap(name).reason, "the name reaches outside the asset folder") << name;
    }
    // Dots are harmless as part of a longer component: only a component that is exactly ".." is
    // refused.
    for (const char* name : {"note.txt", "levels/levels.xml", "./x", "a..b", "..a/b", "a/b.."})
        EXPECT_TRUE(Files::isSafeName(name)) << name;

    // A refused search path must leave the previous one in force.
    EXPECT_FALSE(files.setSearchPath("../hdpi"));
    EXPECT_EQ(files.getSearchPath(), "hdpi");
}

TEST(FilesTest, reads_whole_files)
{
    Files files(ASSETS, "hdpi");
    EXPECT_EQ(files.readText("note.txt"), std::optional<std::string>("wexmoor\n"));
    auto bytes = files.readBytes("note.txt");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "wexmoor\n");
    EXPECT_FALSE(files.readBytes("missing.bin"));
    EXPECT_EQ(files.readPropertyList("list.xml").value.size(), 2u);
}

// Files the game writes whole: replaced at once or not at all, and read back only when they
// are no folder and no longer than their kind's files can be.
TEST(FilesTest, a_file_written_whole_replaces_the_old_or_leaves_it)
{
    TempDir dir;
    const std::string path = dir.file("game.txt");
    std::string error;
    ASSERT_TRUE(engine::replaceFile(path, "first\n", error)) << error;
    ASSERT_TRUE(engine::replaceFile(path, "second\n", error)) << error;
    EXPECT_EQ(engine::readBoundedFile(path, 100, "a game", error), std::optional<std::string>("second\n"));

    // Nothing can be renamed over a folder: the folder stays, no temporary is left.
    std::filesystem::create_directories(dir.file("folder/inside"));
    // The target is a folder with content, so the final rename fails after the new text was
    // prepared.
    EXPECT_FALSE(engine::replaceFile(dir.file("folder"), "third\n", error));
    EXPECT_NE(error.find("folder: cannot write"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder/inside")));
    // Two entries remain, game.txt and folder. A temporary file left behind would make it three.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path), std::filesystem::directory_iterator()),
        2);

    struct Case {
        std::string path;
        const char* says;
    };
    // The last case reuses game.txt, whose "second\n" has 7 bytes, over the limit of 3 passed
    // below but well within the 100 used above.
    const Case cases[] = {
        {dir.file("folder"), "folder: is a folder, not a game"},
        {dir.file("missing.txt"), "missing.txt: cannot read"},
        {path, "larger than 3 bytes, not a game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_FALSE(engine::readBoundedFile(c.path, 3, "a game", error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(FilesTest, property_list_errors_name_the_file_and_the_folder_searched)
{
    Files files(ASSETS, "hdpi");
    auto missing = files.readPropertyMap("levels/07/level.xml");
    // A missing file is reported by the name that was asked for plus the folder searched; a broken
    // one, below, by its full path, since there is a file to point to.
    EXPECT_EQ(missing.error(), "levels/07/level.xml: file not found in " + ASSETS + "/hdpi");

    auto broken = files.readPropertyMap("broken.xml");
    EXPECT_EQ(broken.file, ASSETS + "/hdpi/broken.xml");
    EXPECT_NE(broken.reason.find("malformed XML at line 6"), std::string::npos) << broken.reason;

    EXPECT_EQ(files.readPropertyMap("list.xml").reason, "the root is an array, not a dict");
}

TEST(FilesTest, a_required_file_that_is_missing_or_broken_is_fatal)
{
    // Set here because these are plain tests without a fixture to do it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Files files(ASSETS, "hdpi");
    EXPECT_EXIT(files.requireMap("achievements.xml"), ::testing::ExitedWithCode(2),
                "^wexmoor: data error in achievements\\.xml: file not found in .*/hdpi\n$");
    EXPECT_EXIT(files.requireMap("broken.xml"), ::testing::ExitedWithCode(2),
                "data error in .*/hdpi/broken\\.xml: malformed XML at line 6");
    EXPECT_EXIT(files.requireList("levels/levels.xml"), ::testing::ExitedWithCode(2), "not an array");
}

TEST(FilesTest, default_asset_root_follows_the_environment)
{
    const char* before = std::getenv("WEXMOOR_ASSETS");
    // Copied before the variable is changed, as the pointer from getenv may not survive that.
    std::string saved = before ? before : "";
    setenv("WEXMOOR_ASSETS", ASSETS.c_str(), 1);
    EXPECT_EQ(Files::defaultAssetRoot(), ASSETS);
    EXPECT_EQ(Files().getAssetRoot(), ASSETS);
    unsetenv("WEXMOOR_ASSETS");
    // Without it, a folder named assets beside or above the program.
    std::string fallback = Files::defaultAssetRoot();
    // Only the last 7 characters, the length of "/assets", are compared, because the path before
    // them depends on where the program lies.
    EXPECT_EQ(fallback.substr(fallback.size() - 7), "/assets");
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (before) setenv("WEXMOOR_ASSETS", saved.c_str(), 1);
}

TEST(FilesTest, the_asset_variable_is_the_one_the_app_named)
{
    // Stays set through both blocks, so the second shows that an unnamed variable is ignored even
    // when it holds a usable path.
    setenv("SOMEGAME_TEST_ASSETS", ASSETS.c_str(), 1);
    {
        wexmoor::test::ScopedProgramIdentity identity({.assetRootVariable = "SOMEGAME_TEST_ASSETS"});
        EXPECT_EQ(Files::defaultAssetRoot(), ASSETS);
    }
    {
        // Naming none, no variable is read.
        wexmoor::test::ScopedProgramIdentity identity({});
        EXPECT_NE(Files::defaultAssetRoot(), ASSETS);
    }
    // Environment changes last for the whole process, so the variable is removed for the tests
    // that follow.
    unsetenv("SOMEGAME_TEST_ASSETS");
}
