/*
 * Drives the page switch and its counted sprite sheets on a headless director. Loading a sheet
 * raises its count and unloading lowers it, and the tests read both that count and the sprite
 * frame cache, so the bookkeeping and the real frames have to agree. Pages load in their
 * constructor and unload in their destructor, so counts follow scene lifetimes. A scene change
 * after the first one needs director steps before the old scene, and with it the old page's hold
 * on its sheet, is gone.
 */
#include "app/SceneControl.h"

#include "ShellFixture.h"
#include "app/AppData.h"
#include "app/AppLayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>

using engine::RefPtr;
using engine::Scene;
using engine::SpriteFrameCache;

namespace {

constexpr const char* SHEET = "sprites.plist";
constexpr const char* FRAME_OF_SHEET = "B737";

// A page that holds one sheet for its life, as every page does with its own.
class SheetPage final : public AppLayer {
public:
    // Once the scene has the page as its child, the local reference to the page goes away, so the
    // page and its hold on the sheet last as long as the scene does.
    static RefPtr<Scene> createScene(const std::string& sheet)
    {
        RefPtr<Scene> scene = Scene::create();
        RefPtr<SheetPage> page = createWith<SheetPage>(sheet);
        scene->addChild(page.get());
        return scene;
    }

    // The load reads the member and not the parameter, because the parameter has already been
    // moved from when the body runs.
    explicit SheetPage(std::string sheet) : sheet_(std::move(sheet)) { SceneControl::loadSprites(sheet_); }
    ~SheetPage() override { SceneControl::unloadSprites(sheet_); }

private:
    std::string sheet_;
};

// A sheet that is not listed counts as 0, so callers need not tell an absent entry from a released
// one.
int useCount(const std::string& sheet)
{
    for (const SceneControl::SpritesData& entry : SceneControl::getSpritesData())
        if (entry.fileName == sheet) return entry.useCount;
    return 0;
}

bool frameLoaded()
{
    return SpriteFrameCache::getInstance().getSpriteFrameByName(FRAME_OF_SHEET) != nullptr;
}

// The cast to int drops any fraction of a step, so the extra steps in finishFade are needed to get
// past the end of the fade rather than just short of it.
class SceneControlTest : public test::ShellFixture {
protected:
    // Enough steps for the fade to end and the outgoing scene to be let go.
    void finishFade() { steps(int(SceneControl::FADE_SECONDS / STEP) + 3); }
};

TEST_F(SceneControlTest, a_sheet_shared_by_two_pages_stays_until_the_second_goes)
{
    // The returned reference dies at the end of this statement, so from here on only the
    // director's side keeps the scene and its page alive.
    SceneControl::gotoScene(SheetPage::createScene(SHEET).get());
    ASSERT_TRUE(frameLoaded());
    EXPECT_EQ(useCount(SHEET), 1);

    // The next page is built while the first is still on stage: the sheet is counted, not
    // loaded again, and outlives the first page.
    SceneControl::gotoScene(SheetPage::createScene(SHEET).get());
    EXPECT_EQ(useCount(SHEET), 2);
    // The fade's end destroys the first page, whose destructor takes the count from 2 to 1. The
    // frames must survive because the second page still uses them.
    finishFade();
    EXPECT_EQ(useCount(SHEET), 1);
    EXPECT_TRUE(frameLoaded());

    SceneControl::gotoScene(Scene::create().get());
    finishFade();
    EXPECT_EQ(useCount(SHEET), 0);
    EXPECT_FALSE(frameLoaded());
    EXPECT_FALSE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(SHEET));
}

TEST_F(SceneControlTest, sheets_are_kept_in_order_of_first_load)
{
    SceneControl::loadSprites(SHEET);
    SceneControl::loadSprites("interface/start-page/start-page.plist");
    SceneControl::loadSprites(SHEET);
    auto position = [](const std::string& sheet) {
        const auto& all = SceneControl::getSpritesData();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].fileName == sheet) return int(i);
        return -1;
    };
    // A sheet that is not listed gives position -1 and would also compare as less, so the count of
    // 2 checked next is what proves that it is there. The second load raised the count without
    // moving the entry to the end.
    EXPECT_LT(position(SHEET), position("interface/start-page/start-page.plist"));
    EXPECT_EQ(useCount(SHEET), 2);

    SceneControl::unloadSprites(SHEET);
    SceneControl::unloadSprites(SHEET);
    SceneControl::unloadSprites("interface/start-page/start-page.plist");
    EXPECT_EQ(position(SHEET), -1);
    EXPECT_EQ(position("interface/start-page/start-page.plist"), -1);
}

TEST_F(SceneControlTest, releasing_a_sheet_that_is_not_held_does_nothing)
{
    SceneControl::loadSprites(SHEET);
    // Sizes are compared with this starting value instead of fixed numbers, so entries already in
    // the shared list do not matter.
    auto before = SceneControl::getSpritesData().size();
    size_t frames = SpriteFrameCache::getInstance().getSpriteFrameCount();

    SceneControl::unloadSprites("never-loaded.plist");
    SceneControl::unloadSprites("Sprites.plist"); // names compare exactly
    EXPECT_EQ(SceneControl::getSpritesData().size(), before);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), frames);

    SceneControl::unloadSprites(SHEET);
    EXPECT_FALSE(frameLoaded());
    // Once more than it was loaded.
    SceneControl::unloadSprites(SHEET);
    // Exactly one entry is gone: the surplus release neither removes another sheet nor leaves an
    // entry with a negative count.
    EXPECT_EQ(SceneControl::getSpritesData().size(), before - 1);
}

TEST_F(SceneControlTest, a_counted_sheet_that_left_the_cache_is_loaded_again)
{
    SceneControl::loadSprites(SHEET);
    // What a platform shutdown does between two runs in one process.
    SpriteFrameCache::getInstance().removeAllSpriteFrames();
    // The count is still 1 here while the cache is empty, so a load that trusted the count alone
    // would leave the page without frames. The count becomes 2, hence the two releases below.
    SceneControl::loadSprites(SHEET);
    EXPECT_TRUE(frameLoaded());
    SceneControl::unloadSprites(SHEET);
    SceneControl::unloadSprites(SHEET);
    EXPECT_FALSE(frameLoaded());
}

TEST_F(SceneControlTest, numbers_without_a_page_change_nothing)
{
    RefPtr<Scene> current = Scene::create();
    SceneControl::gotoScene(current.get());
    for (int number : {5, 11, -1}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(SceneControl::getPageFactory(SceneName(number)), nullptr);
        SceneControl::gotoScene(SceneName(number));
        EXPECT_FALSE(director->hasPendingScene());
        // A change of scene could show only at the next step, so the running scene is compared
        // after one.
        steps(1);
        EXPECT_EQ(director->getRunningScene(), current.get());
    }
}

TEST_F(SceneControlTest, no_scene_changes_nothing)
{
    // The cast picks the overload that takes a scene, since gotoScene also accepts a SceneName.
    SceneControl::gotoScene(static_cast<Scene*>(nullptr));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_FALSE(director->hasPendingScene());
}

TEST_F(SceneControlTest, the_first_scene_runs_at_once)
{
    RefPtr<Scene> first = Scene::create();
    SceneControl::gotoScene(first.get());
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_EQ(director->getRunningTransition(), nullptr);
}

TEST_F(SceneControlTest, a_later_scene_fades_in_and_lifts_the_pause)
{
    SceneControl::gotoScene(Scene::create().get());
    director->pause();

    RefPtr<Scene> next = Scene::create();
    SceneControl::gotoScene(next.get());
    EXPECT_FALSE(director->isPaused());
    // The pause is lifted by the call itself, but the transition is looked for only after a step
    // has let the director take up the pending scene.
    steps(1);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director->getRunningTransition());
    ASSERT_NE(fade, nullptr);
    // The duration is written out instead of taken from FADE_SECONDS, so a change of that constant
    // shows up here.
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getInScene(), next.get());

    finishFade();
    EXPECT_EQ(director->getRunningScene(), next.get());
}

TEST_F(SceneControlTest, the_start_page_becomes_the_current_layer)
{
    ASSERT_NE(SceneControl::getPageFactory(SCENE_START), nullptr);
    AppData::getInstance()->loadData(); // the start page flies real aircraft
    SceneControl::gotoScene(SCENE_START);
    // No step is needed before this, as the first scene runs without a fade.
    Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    AppLayer* page = AppData::getInstance()->currentLayer;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getParent(), scene);
}

} // namespace
