// A walk over the scene table as a player would make it: from the start page, every button
// on screen and the back and menu keys of every page reached, noting where each leads. Every
// page of the app must be reached that way, and the back key from every page must lead back
// to the start page (the exit page, whose back key ends the app, through its "no").

#include "MenusFixture.h"
#include "engine/ui/Menu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

constexpr int ENDED = -2;

class SceneWalkTest : public test::MenusFixture {
protected:
    // The menu items a finger can reach on the page on stage: visible, on screen.
    std::vector<engine::MenuItem*> reachableItems() const
    {
        std::vector<engine::MenuItem*> items;
        engine::Size visible = director->getVisibleSize();
        std::vector<engine::Node*> todo{director->getRunningScene()};
        while (!todo.empty()) {
            engine::Node* node = todo.back();
            todo.pop_back();
            if (!node->isVisible()) continue;
            if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
                engine::Rect r = item->rect();
                engine::Vec2 middle = item->getParent()->convertToWorldSpace({r.getMidX(), r.getMidY()});
                if (middle.x > 0 && middle.x < visible.width && middle.y > 0 && middle.y < visible.height)
                    items.push_back(item);
                continue;
            }
            for (const auto& child : node->getChildren())
                todo.push_back(child.get());
        }
        return items;
    }

    // Opens the page afresh and runs one action on it: item k, or a key (k < 0).
    int after(SceneName page, int k, engine::KeyCode key)
    {
        resetDirector();
        SceneControl::gotoScene(page);
        finishFade();
        if (k >= 0)
            press(reachableItems().at(size_t(k)));
        else
            keyTap(key);
        finishFade();
        int where = director->isEnding() ? ENDED : sceneOnStage();
        resetDirector();
        return where;
    }
};

TEST_F(SceneWalkTest, every_page_is_reached_from_the_start_page_by_taps_and_keys)
{
    std::set<int> reached{SCENE_START};
    std::vector<SceneName> todo{SCENE_START};
    std::map<int, std::set<int>> leadsTo;
    while (!todo.empty()) {
        SceneName page = todo.back();
        todo.pop_back();
        SceneControl::gotoScene(page);
        finishFade();
        ASSERT_EQ(sceneOnStage(), page);
        int count = int(reachableItems().size());
        std::vector<int> targets;
        for (int k = 0; k < count; ++k)
            targets.push_back(after(page, k, engine::KeyCode::KEY_NONE));
        targets.push_back(after(page, -1, engine::KeyCode::KEY_BACK));
        targets.push_back(after(page, -1, engine::KeyCode::KEY_MENU));
        for (int target : targets) {
            leadsTo[page].insert(target);
            if (target >= 0 && reached.insert(target).second) todo.push_back(SceneName(target));
        }
    }
    for (int name = 0; name <= SCENE_ABOUT; ++name) {
        if (!SceneControl::getPageFactory(SceneName(name))) continue;
        EXPECT_TRUE(reached.count(name)) << "page " << name << " cannot be reached";
    }
    EXPECT_TRUE(leadsTo[SCENE_EXIT].count(ENDED));
    EXPECT_EQ(reached.size(), 10u);
}

TEST_F(SceneWalkTest, the_back_key_leads_every_page_back_to_the_start_page)
{
    for (int name = 0; name <= SCENE_ABOUT; ++name) {
        if (!SceneControl::getPageFactory(SceneName(name)) || name == SCENE_START) continue;
        resetDirector();
        SceneControl::gotoScene(SceneName(name));
        finishFade();
        if (name == SCENE_EXIT) {
            // Its back key ends the app; "no" is the way back.
            ExitPage* exit = pageOnStage<ExitPage>();
            ASSERT_NE(exit, nullptr);
            press(exit->getNoItem());
            finishFade();
        }
        for (int presses = 0; presses < 3 && sceneOnStage() != SCENE_START; ++presses) {
            keyTap(engine::KeyCode::KEY_BACK);
            finishFade();
        }
        EXPECT_EQ(sceneOnStage(), SCENE_START) << "from page " << name;
        EXPECT_FALSE(director->isEnding()) << "from page " << name;
    }
}

} // namespace
