/*
 * Drives the tutorial as a player would, with buttons, swipes and keys, and checks what it shows,
 * where it leads and what it reports to analytics. openTutorial() puts the page on stage and keeps
 * it in a member that the other helpers read, so it comes first in a test that uses them. After an
 * action, settle() lets a page turn finish and finishFade() a change of scene; only then is the
 * result looked at. The last test instead feeds altered copies of the tutorial's file to
 * createTutorial() and expects each to be refused.
 */
#include "pages/Tutorial.h"

#include "MenusFixture.h"
#include "engine/io/FatalError.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/PageView.h"
#include "pages/MenuParts.h"
#include "support/LinkedContentRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

class TutorialTest : public test::MenusFixture {
protected:
    Tutorial* tutorial = nullptr;

    void openTutorial()
    {
        // ASSERT_NE compiles only in a function that returns void, so the page is handed over
        // through the member.
        tutorial = open<Tutorial>(SCENE_TUTORIAL);
        ASSERT_NE(tutorial, nullptr);
    }

    // The pages visited as analytics heard them, in order.
    std::vector<int> visited() const
    {
        // The reported values count pages from 1, while the page view's indexes used by button()
        // and labels() count from 0.
        std::vector<int> pages;
        for (const auto& report : events("TUTORIAL", "PAGE")) {
            EXPECT_EQ(report.label, "visited");
            pages.push_back(report.value);
        }
        return pages;
    }

    // The buttons of a page: [0] the right one, [1] the left one.
    engine::MenuItem* button(long page, size_t which) const
    {
        // Takes the first menu among the page's children; a page without one gives null, as does
        // an entry that is not a menu item.
        engine::Node* layout = tutorial->getPageView()->getPage(page);
        for (const auto& child : layout->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
                return dynamic_cast<engine::MenuItem*>(menu->getChildren().at(which).get());
        return nullptr;
    }

    std::vector<std::string> labels(long page) const
    {
        // Texts come in child order, which puts the body at 0, the title at 1 and the page counter
        // at 2.
        std::vector<std::string> texts;
        for (const auto& child : tutorial->getPageView()->getPage(page)->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
        return texts;
    }

    // The division is cut to a whole number, and the five extra steps make up for that: a quotient
    // of 18.9 gives 18 + 5 = 23 steps.
    void settle() { steps(int(engine::PageView::TURN_DURATION / STEP) + 5); }
};

TEST_F(TutorialTest, opens_on_page_one_of_seven_and_reports_it_once)
{
    openTutorial();
    EXPECT_TRUE(sceneReported("TUTORIAL"));
    EXPECT_EQ(tutorial->getPageCount(), 7);
    EXPECT_EQ(tutorial->getPageView()->getPageCount(), 7);
    EXPECT_EQ(visited(), (std::vector<int>{1}));
    std::vector<std::string> first = labels(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], "Draw the way in");
    EXPECT_EQ(first[2], "Page 1 of 7");
    // The left button reads Back on the first page and Previous further on; the right one turns
    // from Next to Back on the last page, where there is nothing to go on to.
    EXPECT_EQ(menu_parts::itemText(button(0, 1)), "Back");
    EXPECT_EQ(menu_parts::itemText(button(0, 0)), "Next");
    EXPECT_EQ(menu_parts::itemText(button(3, 1)), "Previous");
    EXPECT_EQ(menu_parts::itemText(button(6, 0)), "Back");
}

TEST_F(TutorialTest, next_and_prev_step_through_the_pages_and_each_change_is_reported_once)
{
    openTutorial();
    press(button(0, 0));
    settle();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    press(button(1, 0));
    settle();
    press(button(2, 1));
    settle();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    // Half a hundred steps are not needed for the turn itself; these 30 leave time for a repeated
    // report to show up before the list is compared.
    steps(30);
    EXPECT_EQ(visited(), (std::vector<int>{1, 2, 3, 2}));
    EXPECT_EQ(timesPlayed("btn-press"), 3);
}

TEST_F(TutorialTest, a_page_reached_directly_is_reported_as_itself)
{
    openTutorial();
    // The scroll from index 0 to 2 passes over the second page, which must not be reported as
    // visited.
    tutorial->getPageView()->scrollToPage(2);
    settle();
    EXPECT_EQ(visited(), (std::vector<int>{1, 3}));
}

TEST_F(TutorialTest, a_swipe_turns_the_page)
{
    openTutorial();
    down({800, 320});
    // Twenty moves of 20 units, each followed by a step, so the page view sees a drag spread over
    // time and not one jump of 400 units.
    for (int x = 780; x >= 400; x -= 20) {
        move({float(x), 320});
        steps(1);
    }
    up({400, 320});
    settle();
    EXPECT_EQ(tutorial->getPageView()->getCurrentPageIndex(), 1);
    EXPECT_EQ(visited(), (std::vector<int>{1, 2}));
}

TEST_F(TutorialTest, back_on_the_first_page_and_next_on_the_last_return_to_the_settings)
{
    openTutorial();
    press(button(0, 1));
    finishFade();
    EXPECT_EQ(sceneOnStage(), SCENE_MORE);

    // After the fade the member still points at the page that was left, so a new one is opened
    // before a button is looked up again.
    openTutorial();
    tutorial->getPageView()->setCurrentPageIndex(6);
    steps(1);
    press(button(6, 0));
    finishFade();
    EXPECT_EQ(sceneOnStage(), SCENE_MORE);
}

TEST_F(TutorialTest, both_keys_return_to_the_settings)
{
    for (engine::KeyCode key : {engine::KeyCode::KEY_BACK, engine::KeyCode::KEY_MENU}) {
        openTutorial();
        keyTap(key);
        finishFade();
        EXPECT_EQ(sceneOnStage(), SCENE_MORE);
    }
}

TEST_F(TutorialTest, texts_and_picture_sit_where_the_file_places_them)
{
    openTutorial();
    engine::Node* layout = tutorial->getPageView()->getPage(0);
    const auto& children = layout->getChildren();
    // Background, picture, body, title, buttons, counter.
    ASSERT_EQ(children.size(), 6u);
    engine::Size visible = director->getVisibleSize();
    // The offset of 60 and the text height of 75 below are page 1's own values in the tutorial's
    // file, the same ones the refusal test replaces. Changing them there means changing both
    // tests.
    EXPECT_EQ(children[1]->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2 + 60));
    EXPECT_FLOAT_EQ(children[2]->getPositionY(), 75);
    EXPECT_FLOAT_EQ(children[3]->getPositionY(), 75 + Tutorial::TITLE_ABOVE_TEXT);
    // The light beams hang on the background.
    EXPECT_EQ(children[0]->getChildren().size(), 2u);
}

// A height or offset out of a screen's reach stops the page with a data error naming the
// page and the key, before anything is shown.
TEST_F(TutorialTest, heights_and_offsets_out_of_reach_are_refused_naming_page_and_key)
{
    struct Case {
        const char* from;
        const char* to;
        const char* key;
    };
    // Two values are too large for a float (1e300 and 1e39), and two are ordinary numbers outside
    // the limits, with -2001 just one past the lower one. The closing bracket in the picture's
    // pattern keeps 60 from matching the start of a longer number.
    const Case cases[] = {
        {"<real>75</real>", "<real>1e300</real>", "page 1.textOffset"},
        {"<real>75</real>", "<real>2500</real>", "page 1.textOffset"},
        {"CENTER,-,0,60<", "CENTER,-,1e39,60<", "page 1.img"},
        {"CENTER,-,0,60<", "CENTER,-,0,-2001<", "page 1.img"},
    };
    test::LinkedContentRoot root("tutorial-test", {Tutorial::FILE});
    std::ifstream in(root.content() / Tutorial::FILE, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case starts again from the shipped text, so one wrong value is present at a time.
        std::string text = shipped;
        // If the shipped file no longer holds the pattern, the test stops here; replace() would
        // throw for a position of npos.
        ASSERT_NE(text.find(c.from), std::string::npos);
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        // The temporary stream closes at the end of this statement, so the whole file is written
        // before the tutorial reads it.
        std::ofstream(root.folder() / Tutorial::FILE, std::ios::binary | std::ios::trunc) << text;
        engine::CatchDataErrors catching;
        try {
            // Returning normally counts as a failure, since otherwise a value that was accepted
            // would pass unnoticed.
            Tutorial::createTutorial();
            ADD_FAILURE() << "the tutorial opened";
        } catch (const engine::DataError& error) {
            EXPECT_EQ(error.file, Tutorial::FILE);
            EXPECT_EQ(error.key, c.key);
            EXPECT_NE(error.reason.find("is not a number from -2000 to 2000"), std::string::npos)
                << error.reason;
        }
    }
}

} // namespace
