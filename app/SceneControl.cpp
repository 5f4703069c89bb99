/*
 * Switches the running scene and counts the users of each sprite sheet. A page asked for by name
 * is looked up in the table, built, and passed to the gotoScene that takes a scene; shownPage
 * remembers the name so that rebuildPage can build the same page again.
 */
#include "app/SceneControl.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

SceneControl::PageFactory SceneControl::getPageFactory(SceneName name)
{
    int index = int(name);
    // The table has 11 entries, so 11 and above give null here, while 5 passes and gives its own
    // entry.
    if (index < 0 || index >= int(pages.size())) return nullptr;
    return pages[size_t(index)];
}

void SceneControl::gotoScene(SceneName name)
{
    PageFactory factory = getPageFactory(name);
    if (!factory) return;
    // The width must be adopted before the factory runs, because the page lays itself out while it
    // is built.
    engine::Director::getInstance()->adoptViewWidth();
    engine::RefPtr<engine::Scene> scene = factory();
    if (!scene) return;
    gotoScene(scene.get());
    // Set after the call above, which resets it to -1.
    shownPage = name;
}

void SceneControl::rebuildPage()
{
    if (shownPage < 0) return;
    PageFactory factory = getPageFactory(SceneName(shownPage));
    if (!factory) return;
    engine::Director* director = engine::Director::getInstance();
    director->adoptViewWidth();
    engine::RefPtr<engine::Scene> scene = factory();
    // Replaces directly, since going through gotoScene would add a fade, lift a pause and forget
    // shownPage.
    if (scene) director->replaceScene(scene.get());
}

void SceneControl::gotoScene(engine::Scene* scene)
{
    if (!scene) return;
    shownPage = -1;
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

// The pointer is good only until spritesData next grows or shrinks.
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
    // The pointer's distance from the start of the vector is the entry's index, which turns it
    // into the iterator erase needs.
    spritesData.erase(spritesData.begin() + (found - spritesData.data()));
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(fileName);
}
