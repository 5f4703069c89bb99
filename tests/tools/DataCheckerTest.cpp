// The content check on the game's content as built, and on a copy of it with faults put in:
// each fault is reported with its file and key.

#include "ContentFiles.h"

#include "tools/DataChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// File and key must match exactly, while the reason needs only to contain the given part, so its
// other wording may change freely. One match is enough and duplicates go unnoticed, which is why
// tests also check the size of the list.
bool reported(const std::vector<DataChecker::Problem>& problems, const std::string& file,
              const std::string& key, const std::string& reasonPart)
{
    return std::any_of(problems.begin(), problems.end(), [&](const DataChecker::Problem& p) {
        return p.file == file && p.key == key && p.reason.find(reasonPart) != std::string::npos;
    });
}

// Joins the problems one per line, for failure messages that show what was found instead of what
// was expected. An empty list gives an empty string.
std::string allLines(const std::vector<DataChecker::Problem>& problems)
{
    std::string lines;
    for (const DataChecker::Problem& p : problems)
        lines += p.line() + "\n";
    return lines;
}

} // namespace

TEST(DataCheckerTest, BuiltContentHasNoProblems)
{
    // The checker takes the folder that holds the density folders, so the parent of the hdpi one
    // is passed: <build>/assets, not <build>/assets/hdpi.
    DataChecker checker(content_test::contentRoot("hdpi").parent_path().string());
    const std::vector<DataChecker::Problem>& problems = checker.check();
    EXPECT_TRUE(problems.empty()) << allLines(problems);
    // Guards against an empty pass: a checker that followed no references would also report no
    // problems. The count is read after check() has run.
    EXPECT_GT(checker.referencesChecked(), 0);
}

TEST(DataCheckerTest, BrokenCopyReportsEachFaultWithFileAndKey)
{
    // The process id keeps runs at the same time apart, and the word before it differs from test
    // to test.
    const fs::path root =
        fs::temp_directory_path() / ("wexmoor-data-checker-test-" + std::to_string(getpid()));
    // Clears what a stopped run may have left under the same name; without an overwrite option,
    // fs::copy fails on files that already exist.
    fs::remove_all(root);
    fs::create_directories(root);
    // Both densities are copied whole, so a problem found later can only come from the edits
    // below.
    for (const char* density : content_test::DENSITIES)
        fs::copy(content_test::contentRoot(density), root / density, fs::copy_options::recursive);

    // hdpi: traffic naming an unknown model and runway, a missing effect, a missing text.
    fs::copy_file(fs::path(WEXMOOR_FIXTURES) / "tools/incomings-unknown-model.xml",
                  root / "hdpi/levels/harbour/incomings.xml", fs::copy_options::overwrite_existing);
    // A missing sound has no file of its own to blame, so it is expected under the folder, with
    // the name without its extension as key.
    fs::remove(root / "hdpi/sounds/plane-landed.ogg");
    // xxhdpi: a level that names a decoration no sheet has.
    {
        const fs::path level = root / "xxhdpi/levels/harbour/level.xml";
        std::string text = content_test::readBytes(level);
        const std::string from = "<string>lighthouse</string>";
        // If the level no longer has this text, the test stops here with a plain failure;
        // replace() at npos would throw instead.
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), "<string>windmill-x</string>");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the checker reads it.
        std::ofstream(level, std::ios::binary) << text;
    }

    DataChecker checker(root.string());
    const std::vector<DataChecker::Problem>& problems = checker.check();
    const std::string lines = allLines(problems);
    EXPECT_TRUE(reported(problems, "hdpi/levels/harbour/incomings.xml", "planes", "Zeppelin-9")) << lines;
    EXPECT_TRUE(reported(problems, "hdpi/levels/harbour/incomings.xml", "runways", "runway 7")) << lines;
    EXPECT_TRUE(reported(problems, "hdpi/sounds", "plane-landed", "sounds/plane-landed.ogg")) << lines;
    EXPECT_TRUE(reported(problems, "xxhdpi/levels/harbour/level.xml", "objects[3].img", "windmill-x"))
        << lines;
    // Only the faults put in: the untouched files still check clean.
    EXPECT_EQ(problems.size(), 4u) << lines;
    fs::remove_all(root);
}

TEST(DataCheckerTest, FriendlyTrafficIsFollowedToItsModelsAndRunways)
{
    const fs::path root =
        fs::temp_directory_path() / ("wexmoor-data-checker-friendly-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* density : content_test::DENSITIES)
        fs::copy(content_test::contentRoot(density), root / density, fs::copy_options::recursive);
    // The desert is the level with friendly traffic.
    const fs::path traffic = root / "xxhdpi/levels/desert/friendly-incomings.xml";
    // The copy below would create the file if it were absent, and the test would then check
    // traffic that the built content doesn't have.
    ASSERT_TRUE(fs::exists(traffic));
    fs::copy_file(fs::path(WEXMOOR_FIXTURES) / "tools/friendly-incomings-faults.xml", traffic,
                  fs::copy_options::overwrite_existing);

    DataChecker checker(root.string());
    const std::vector<DataChecker::Problem>& problems = checker.check();
    const std::string lines = allLines(problems);
    const std::string file = "xxhdpi/levels/desert/friendly-incomings.xml";
    EXPECT_TRUE(reported(problems, file, "models", "Zeppelin-9")) << lines;
    EXPECT_TRUE(reported(problems, file, "runway ids", "runway 9 is not in")) << lines;
    // Unlike runway 9 above, helipad 3 is not reported as unknown: the fault is the pairing of
    // model and landing place.
    EXPECT_TRUE(reported(problems, file, "runway ids", "\"ATR-72\" is sent to helipad 3")) << lines;
    EXPECT_TRUE(reported(problems, file, "route 1", "runway 8 is not in")) << lines;
    // Route 1 fails because its runway is not there, route 2 because no friendly model uses its
    // runway, so the two need different reasons.
    EXPECT_TRUE(reported(problems, file, "route 2", "no friendly model lands on runway 2")) << lines;
    EXPECT_EQ(problems.size(), 5u) << lines;
    fs::remove_all(root);
}

TEST(DataCheckerTest, TutorialHeightsAndOffsetsOutOfReachAreReported)
{
    const fs::path root =
        fs::temp_directory_path() / ("wexmoor-data-checker-tutorial-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* density : content_test::DENSITIES)
        fs::copy(content_test::contentRoot(density), root / density, fs::copy_options::recursive);
    // Pages 1 and 2 of the xxhdpi tutorial: a huge height, a negative one far off screen, a
    // picture offset beyond float and one just past the reach.
    const fs::path tutorial = root / "xxhdpi/tutorial.xml";
    std::string text = content_test::readBytes(tutorial);
    // Each pass replaces the first match still left. The first puts 1e300 on page 1, which removes
    // that match, so the second finds page 2 and puts -1e9 there.
    for (const char* with : {"<real>1e300</real>", "<real>-1e9</real>"}) {
        const std::string from = "<real>75</real>";
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), with);
    }
    // Works through the pages in the same way. The closing "<" ties the match to the end of the
    // value, so an offset that merely begins with 60 is not taken.
    for (const char* with : {"CENTER,-,0,1e39<", "CENTER,-,2001,60<"}) {
        const std::string from = "CENTER,-,0,60<";
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), with);
    }
    // Written once, after all four edits, and closed before the check starts.
    std::ofstream(tutorial, std::ios::binary | std::ios::trunc) << text;

    DataChecker checker(root.string());
    const std::vector<DataChecker::Problem>& problems = checker.check();
    const std::string lines = allLines(problems);
    const std::string file = "xxhdpi/tutorial.xml";
    // 1e300 fits a double, so the message still shows the number itself.
    EXPECT_TRUE(reported(problems, file, "page 1.textOffset", "1e+300 is not a number from -2000 to 2000"))
        << lines;
    EXPECT_TRUE(reported(problems, file, "page 2.textOffset", "-1e+09 is not a number from")) << lines;
    // 1e39 is above the largest float, about 3.4e38, so this offset is reported as inf and not as
    // the number written in the file.
    EXPECT_TRUE(reported(problems, file, "page 1.img", "inf is not a number from")) << lines;
    // One past the limit of 2000, which pins the edge of the range where the other values are far
    // outside it.
    EXPECT_TRUE(reported(problems, file, "page 2.img", "2001 is not a number from")) << lines;
    EXPECT_EQ(problems.size(), 4u) << lines;
    fs::remove_all(root);
}

TEST(DataCheckerTest, AnAchievementWithoutTextsOrMedalsIsReported)
{
    const fs::path root =
        fs::temp_directory_path() / ("wexmoor-data-checker-achievements-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const char* density : content_test::DENSITIES)
        fs::copy(content_test::contentRoot(density), root / density, fs::copy_options::recursive);
    // The first entry of the hdpi list renamed to an id no language and no medal sheet knows.
    const fs::path list = root / "hdpi/achievements.xml";
    std::string text = content_test::readBytes(list);
    const std::string from = "<string>novice</string>";
    // The key [0].id expected below holds only while this id belongs to the first entry of the
    // list.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), "<string>moon_landing</string>");
    std::ofstream(list, std::ios::binary | std::ios::trunc) << text;

    DataChecker checker(root.string());
    const std::vector<DataChecker::Problem>& problems = checker.check();
    const std::string lines = allLines(problems);
    const std::string file = "hdpi/achievements.xml";
    // One renamed id breaks four lookups, title, description and two medal pictures. All share a
    // file and key, so only the reason tells them apart.
    EXPECT_TRUE(reported(problems, file, "[0].id", "moon_landing-title")) << lines;
    EXPECT_TRUE(reported(problems, file, "[0].id", "moon_landing-desc")) << lines;
    EXPECT_TRUE(reported(problems, file, "[0].id", "\"achievement-moon_landing\"")) << lines;
    EXPECT_TRUE(reported(problems, file, "[0].id", "\"achievement-bw-moon_landing\"")) << lines;
    // The number of problems is left open here, but each must name the edited list, so the
    // untouched xxhdpi list may add none.
    for (const DataChecker::Problem& p : problems)
        EXPECT_EQ(p.file, file) << lines;
    fs::remove_all(root);
}
