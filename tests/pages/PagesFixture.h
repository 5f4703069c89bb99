#pragma once

#include "app/AppData.h"
#include "app/SceneControl.h"
#include "app/ShellFixture.h"
#include "engine/audio/SilentBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "objects/PathControl.h"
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

#include <string>
#include <vector>

namespace test {

// The shell on the headless director with the game's own content and object definitions,
// for building pages and pressing on them. Fingers and keys go to the director's dispatcher
// at once; moves can be spread over game steps.
class PagesFixture : public ShellFixture {
protected:
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();

    void SetUp() override
    {
        ShellFixture::SetUp();
        AppData::getInstance()->loadData();
        PathControl::Path::clearPathList();
    }

    void TearDown() override
    {
        PathControl::Path::clearPathList();
        ShellFixture::TearDown();
    }

    // Enough steps for a page switch to end and the outgoing page to be let go.
    void finishFade() { steps(int(SceneControl::FADE_SECONDS / STEP) + 3); }

    // The page (the first child of the running scene) when it is of that class.
    template <class T> T* pageOnStage() const
    {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }

    // The name of the page on stage; -1 for none, or for a scene that is not a page.
    int sceneOnStage() const
    {
        if (pageOnStage<LevelSelection>()) return SCENE_LEVEL_SELECTION;
        if (pageOnStage<Tutorial>()) return SCENE_TUTORIAL;
        if (pageOnStage<StartPage>()) return SCENE_START;
        if (pageOnStage<ExitPage>()) return SCENE_EXIT;
        if (pageOnStage<AchievementsPage>()) return SCENE_ACHIEVEMENTS;
        if (pageOnStage<MorePage>()) return SCENE_MORE;
        if (pageOnStage<LanguagePage>()) return SCENE_LANGUAGE;
        if (pageOnStage<StatsPage>()) return SCENE_STATS;
        if (pageOnStage<CreditsPage>()) return SCENE_CREDITS;
        if (pageOnStage<AboutPage>()) return SCENE_ABOUT;
        return -1;
    }

    // Where a node's position lies on the screen; tapping there presses it.
    static engine::Vec2 worldPosition(const engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Taps the middle of an item, whatever its anchor.
    void press(const engine::MenuItem* item)
    {
        engine::Rect r = item->rect();
        tap(item->getParent()->convertToWorldSpace({r.getMidX(), r.getMidY()}));
    }

    void down(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchBegan(id, p); }
    void move(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchMoved(id, p); }
    void up(engine::Vec2 p, int id = 1) { dispatcher->dispatchTouchEnded(id, p); }
    void tap(engine::Vec2 p, int id = 1)
    {
        down(p, id);
        up(p, id);
    }
    void keyTap(engine::KeyCode key)
    {
        dispatcher->dispatchKeyPressed(key);
        dispatcher->dispatchKeyReleased(key);
    }

    // How often the effect was played since the fixture began.
    int timesPlayed(const std::string& effect) const
    {
        int count = 0;
        for (const engine::SilentBackend::Call& call :
             silent->callsOf(engine::SilentBackend::CallKind::PlayEffect))
            if (call.file.find(effect) != std::string::npos) ++count;
        return count;
    }
};

} // namespace test
