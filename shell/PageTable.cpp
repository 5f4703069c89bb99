#include "shell/PageTable.h"

#include "pages/AchievementsPage.h"
#include "pages/LevelSelection.h"
#include "pages/StartPage.h"
#include "pages/StatsPage.h"

const SceneControl::PageTable& PageTable::pages()
{
    // Indexed by SceneName. Pages still to be written have no factory and build nothing.
    static const SceneControl::PageTable table = {
        &LevelSelection::createLevelSelectionScene, // SCENE_LEVEL_SELECTION
        nullptr,                                     // SCENE_TUTORIAL
        &StartPage::createStartPageScene,            // SCENE_START
        nullptr,                                     // SCENE_EXIT
        &AchievementsPage::createAchievementsScene,  // SCENE_ACHIEVEMENTS
        nullptr,                                     // 5: no page
        nullptr,                                     // SCENE_MORE
        nullptr,                                     // SCENE_LANGUAGE
        &StatsPage::createStatsScene,                // SCENE_STATS
        nullptr,                                     // SCENE_CREDITS
        nullptr,                                     // SCENE_ABOUT
    };
    return table;
}

void PageTable::install()
{
    SceneControl::setPages(pages());
}
