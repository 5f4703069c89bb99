#include "shell/PageTable.h"

#include "pages/AboutPage.h"
#include "pages/AchievementsPage.h"
#include "pages/CreditsPage.h"
#include "pages/ExitPage.h"
#include "pages/LanguagePage.h"
#include "pages/LevelSelection.h"
#include "pages/MorePage.h"
#include "pages/StartPage.h"
#include "pages/StatsPage.h"
#include "pages/Tutorial.h"

const SceneControl::PageTable& PageTable::pages()
{
    // Indexed by SceneName; a number without a page has no factory and builds nothing.
    static const SceneControl::PageTable table = {
        &LevelSelection::createLevelSelectionScene, // SCENE_LEVEL_SELECTION
        &Tutorial::createTutorialScene,             // SCENE_TUTORIAL
        &StartPage::createStartPageScene,           // SCENE_START
        &ExitPage::createExitScene,                 // SCENE_EXIT
        &AchievementsPage::createAchievementsScene, // SCENE_ACHIEVEMENTS
        nullptr,                                    // 5: no page
        &MorePage::createMoreScene,                 // SCENE_MORE
        &LanguagePage::createLanguageScene,         // SCENE_LANGUAGE
        &StatsPage::createStatsScene,               // SCENE_STATS
        &CreditsPage::createCreditsScene,           // SCENE_CREDITS
        &AboutPage::createAboutScene,               // SCENE_ABOUT
    };
    return table;
}

void PageTable::install()
{
    SceneControl::setPages(pages());
}
