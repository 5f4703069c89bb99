#include "app/SceneControl.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "pages/AboutPage.h"
#include "pages/CreditsPage.h"
#include "pages/ExitPage.h"
#include "pages/LanguagePage.h"
#include "pages/LevelSelection.h"
#include "pages/MorePage.h"
#include "pages/StartPage.h"
#include "pages/Tutorial.h"
#include "progress/AchievementsPage.h"
#include "progress/StatsPage.h"

#include <array>

namespace {

// Indexed by SceneName; a number without a page has no factory and builds nothing.
const std::array<SceneControl::PageFactory, 11> PAGES = {
    &LevelSelection::createLevelSelectionScene, // SCENE_LEVEL_SELECTION
    &Tutorial::createTutorialScene,              // SCENE_TUTORIAL
    &StartPage::createStartPageScene,            // SCENE_START
    &ExitPage::createExitScene,                  // SCENE_EXIT
    &AchievementsPage::createAchievementsScene,  // SCENE_ACHIEVEMENTS
    nullptr,                                     // 5: no page
    &MorePage::createMoreScene,                  // SCENE_MORE
    &LanguagePage::createLanguageScene,          // SCENE_LANGUAGE
    &StatsPage::createStatsScene,                // SCENE_STATS
    &CreditsPage::createCreditsScene,            // SCENE_CREDITS
    &AboutPage::createAboutScene,                // SCENE_ABOUT
};

} // namespace

SceneControl::PageFactory SceneControl::getPageFactory(SceneName name)
{
    int index = int(name);
    if (index < 0 || index >= int(PAGES.size())) return nullptr;
    return PAGES[size_t(index)];
}

void SceneControl::gotoScene(SceneName name)
{
    PageFactory factory = getPageFactory(name);
    if (!factory) return;
    engine::RefPtr<engine::Scene> scene = factory();
    gotoScene(scene.get());
}

void SceneControl::gotoScene(engine::Scene* scene)
{
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(scene);
        return;
    }
    engine::RefPtr<engine::TransitionFade> fade = engine::TransitionFade::create(FADE_SECONDS, scene);
    if (!fade) return;
    director->replaceScene(fade.get());
    director->resume();
}

SceneControl::SpritesData* SceneControl::findSprites(const std::string& fileName)
{
    // From the last entry, as the sheets loaded most recently are the ones asked for again.
    for (auto it = spritesData.rbegin(); it != spritesData.rend(); ++it)
        if (it->fileName == fileName) return &*it;
    return nullptr;
}

void SceneControl::loadSprites(const std::string& fileName)
{
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (SpritesData* found = findSprites(fileName)) {
        ++found->useCount;
        // The platform empties the cache when it shuts down; a sheet still counted here
        // (the message sheet is never released) is loaded again for the next run.
        if (!cache.isSpriteFramesWithFileLoaded(fileName)) cache.addSpriteFramesWithFile(fileName);
        return;
    }
    cache.addSpriteFramesWithFile(fileName);
    spritesData.push_back({fileName, 1});
}

void SceneControl::unloadSprites(const std::string& fileName)
{
    SpritesData* found = findSprites(fileName);
    if (!found) return;
    if (--found->useCount > 0) return;
    spritesData.erase(spritesData.begin() + (found - spritesData.data()));
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(fileName);
}
