#include "app/SoundNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

// The list of effect names against the recipes the content build makes the effects from:
// a name without a recipe would be a file the game asks for and nobody builds, a recipe
// without a name an effect the checkers never look for.

namespace {

namespace fs = std::filesystem;

const fs::path RECIPES = fs::path(WEXMOOR_SOURCE_DIR) / "assets/sounds";

// A recipe is a SoX script or a Python synthesiser named after its effect.
bool isRecipe(const fs::path& file)
{
    return file.extension() == ".sh" || file.extension() == ".py";
}

} // namespace

TEST(SoundNamesTest, every_name_is_listed_once_and_has_a_recipe)
{
    std::set<std::string> seen;
    for (const char* name : Sound::ALL) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
        bool recipe = false;
        for (const char* extension : {".sh", ".py"})
            recipe = recipe || fs::is_regular_file(RECIPES / (std::string(name) + extension));
        EXPECT_TRUE(recipe) << name << " has no recipe";
    }
}

TEST(SoundNamesTest, every_recipe_is_a_listed_name)
{
    std::set<std::string> names(std::begin(Sound::ALL), std::end(Sound::ALL));
    for (const auto& entry : fs::directory_iterator(RECIPES)) {
        if (!entry.is_regular_file() || !isRecipe(entry.path())) continue;
        EXPECT_TRUE(names.count(entry.path().stem().string()))
            << entry.path().filename().string() << " makes an effect no code names";
    }
}
