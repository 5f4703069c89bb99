/*
 * Shows the player's totals as six rows of caption and value on a panel. start() first fills the
 * fields, through getData() and one direct read of the store, and then lays out the rows, asking
 * valueText() for each value. The figures are read once, when the page opens, and are not
 * refreshed while it is shown. Captions and values are matched only by row number, so the caption
 * array in start() and the switch in valueText() must keep the same order.
 */
#include "pages/StatsPage.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/StoredKeys.h"
#include "app/TextKeys.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "interface/GameScore.h"
#include "pages/MenuParts.h"
#include "pages/PageSprite.h"
#include "progress/Achievements.h"

#include <algorithm>

using namespace engine;

RefPtr<Scene> StatsPage::createStatsScene()
{
    RefPtr<StatsPage> page = createStatsPage();
    if (!page) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(page.get());
    return scene;
}

RefPtr<StatsPage> StatsPage::createStatsPage()
{
    RefPtr<StatsPage> page = createWith<StatsPage>();
    if (!page) return nullptr;
    page->start();
    return page;
}

StatsPage::StatsPage()
{
    SceneControl::loadSprites(MESSAGE_SHEET);
    SceneControl::loadSprites(PANEL_SHEET);
}

// Only the panel sheet is given back; the message sheet loaded by the constructor stays loaded.
StatsPage::~StatsPage()
{
    SceneControl::unloadSprites(PANEL_SHEET);
}

// Fills every figure but topPlanesInTheAir, which start() reads itself. It must run before
// valueText() is used.
void StatsPage::getData()
{
    const Store& store = Store::getInstance();
    gamesPlayed = StoredKeys::TOTAL_GAMES_PLAYED.get(store);
    planesLanded = StoredKeys::TOTAL_PLANES_LANDED.get(store);
    // Kept as text from the store to the label, with "0" when nothing has been stored yet.
    enemiesShutDown = store.getStringForKey(StoredKeys::TOTAL_ENEMIES_SHUT_DOWN.name(), "0");
    // The average is planes landed per game played; before the first game it is 0, which avoids
    // dividing by zero.
    averageScore = gamesPlayed != 0 ? planesLanded / gamesPlayed : 0;

    // Every entry of the catalogue counts, whether it can be played yet or not.
    const size_t levelCount = Files::getInstance().requireList(Achievements::LEVELS_FILE).size();
    bestScore = 0;
    // Levels are numbered from 1, so the loop includes levelCount. Only the first entry of each
    // level's record is compared, and a level without a record is passed over: records {12, 9}, {}
    // and {20, 3} give 20.
    for (size_t i = 1; i <= levelCount; ++i) {
        std::vector<long> record = GameScore::getHighScoreForLevel(int(i));
        if (!record.empty()) bestScore = std::max(bestScore, record.front());
    }
}

// Rows count from 0 at the top of the panel; a row outside 0 to 5 gives an empty text.
std::string StatsPage::valueText(size_t row) const
{
    switch (row) {
    case 0:
        return std::to_string(bestScore);
    case 1:
        return std::to_string(averageScore);
    case 2:
        return std::to_string(topPlanesInTheAir);
    case 3:
        return std::to_string(planesLanded);
    case 4:
        return std::to_string(gamesPlayed);
    case 5:
        return enemiesShutDown;
    default:
        return "";
    }
}

void StatsPage::start()
{
    GoogleAnalyticsTracker::trackScene("STATS");
    setKeyboardEnabled(true);

    const Size visible = Director::getInstance()->getVisibleSize();
    const AppLanguage* language = AppLanguage::getInstance();

    addChild(InterfaceUtils::getBackgroundWithTexture("textures/water.png").get());

    RefPtr<Label> title =
        InterfaceUtils::getLabel(language->getString(Text::StatsPage::STATS), int(TITLE_FONT_SIZE));
    title->setPosition(visible.width / 2, visible.height - TITLE_DROP);
    addChild(title.get());

    RefPtr<MenuItemLabel> back = InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); },
                                                               language->getString(Text::MainButtons::BACK));
    // Created here but added to the page at the very end, so the back button lies above the panel
    // and its rows.
    RefPtr<Menu> buttons = Menu::create({back.get()});
    buttons->setPosition(0, 0);

    getData();
    topPlanesInTheAir = StoredKeys::TOP_PLANES_IN_THE_AIR.get();

    const std::string captions[] = {
        language->getString(Text::StatsPage::HIGH_SCORE),
        language->getString(Text::StatsPage::AVERAGE_SCORE),
        language->getString(Text::StatsPage::TOP_PLANES_IN_THE_AIR),
        language->getString(Text::StatsPage::TOTAL_PLANES_LANDED),
        language->getString(Text::StatsPage::GAMES_PLAYED),
        language->getString(Text::StatsPage::ENEMIES_SHUT_DOWN),
    };

    RefPtr<Sprite> box = pageSprite(PANEL_SHEET, PANEL_FRAME);
    box->setScale(AppData::getInstance()->scale);
    box->setPosition(visible.width / 2, visible.height / 2 - CENTRE_DROP);
    addChild(box.get());
    panel = box.get();
    // The size is taken after scaling, so the row positions derived from it fit the panel as
    // drawn.
    const Size panelSize = box->getBoundingBox().size;

    RefPtr<Node> block = Node::create();
    // Row heights are measured from the panel's centre. ROW_COUNT rows have one gap fewer between
    // them, so the first and last rows sit ROW_MARGIN inside the edges. For six rows, a height of
    // 400 and a margin of 50, top is 150 and spacing 60, giving rows at 150, 90, 30, -30, -90 and
    // -150.
    const float top = panelSize.height / 2 - ROW_MARGIN;
    const float spacing = (panelSize.height - 2 * ROW_MARGIN) / float(ROW_COUNT - 1);
    // The lines are placed in page coordinates, hence the panel's own y added to top, while the
    // labels below use coordinates relative to the block. They are added after the panel so that
    // it does not cover them.
    addChild(menu_parts::rowLines(box->getPosition(), panelSize, box->getPositionY() + top, spacing,
                                  int(ROW_COUNT), ROW_INSET / 2)
                 .get());
    for (size_t i = 0; i < ROW_COUNT; ++i) {
        const float y = top - spacing * float(i);
        RefPtr<Label> caption = InterfaceUtils::getLabel(captions[i], int(ROW_FONT_SIZE));
        // Anchoring captions at their left edge and values at their right edge makes the columns
        // line up whatever the text lengths. With a panel 600 wide and an inset of 40, captions
        // begin at -260 and values end at 260.
        caption->setAnchorPoint({0, 0.5f});
        caption->setPosition(-panelSize.width / 2 + ROW_INSET, y);
        block->addChild(caption.get());

        RefPtr<Label> value = InterfaceUtils::getLabel(valueText(i), int(ROW_FONT_SIZE));
        value->setAnchorPoint({1, 0.5f});
        value->setPosition(panelSize.width / 2 - ROW_INSET, y);
        block->addChild(value.get());
    }
    // Moving the block to the panel's centre turns the centred row coordinates into the right
    // places on the page.
    block->setPosition(box->getPosition());
    addChild(block.get());
    container = block.get();

    addChild(buttons.get());
    menu = buttons.get();
}

void StatsPage::backBtnPress()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    SceneControl::gotoScene(SCENE_START);
}

// Back does what the back button does, without its click sound.
void StatsPage::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        SceneControl::gotoScene(SCENE_START);
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}
