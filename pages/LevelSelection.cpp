/*
 * Shows the catalogue's levels as a strip that always has one level in focus, and opens games from
 * it. start reads the catalogue, measures a card, builds the table, the buttons and the dots, and
 * then centres the stored level; each step uses results of the ones before. Afterwards swipes,
 * taps and dots all end by setting currentIndex and focusIndex to the same level, from which the
 * dots, the icon scales and the level buttons are redrawn. The `selecting` flag is shared by the
 * three ways into a game, so that one start shuts out the others.
 */
#include "pages/LevelSelection.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/FormatString.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/StoredKeys.h"
#include "app/TextKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Diagnostics.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FatalError.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/BestGames.h"
#include "game/DailyChallenge.h"
#include "game/Game.h"
#include "pages/PageSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {

void pressSound()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
}

// One picture of a navigation dot: a cell of the dot's size, anchored at its bottom centre,
// with the dot glyph at `dotY`.
RefPtr<Node> dotImage(float fontSize, float dotY)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({LevelSelection::DOT_WIDTH, LevelSelection::DOT_HEIGHT});
    node->setAnchorPoint({0.5f, 0});
    RefPtr<Label> dot = Label::createWithTTF(LevelSelection::DOT, InterfaceUtils::FONT, fontSize);
    // Without the glyph the cell is still returned at its full size, so the caller gets a usable
    // picture either way.
    if (!dot) return node;
    dot->enableOutline(InterfaceUtils::OUTLINE_COLOR, 2);
    dot->setPosition(LevelSelection::DOT_WIDTH / 2, dotY);
    node->addChild(dot.get());
    return node;
}

} // namespace

RefPtr<Scene> LevelSelection::createLevelSelectionScene()
{
    RefPtr<LevelSelection> page = createLevelSelection();
    if (!page) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(page.get());
    return scene;
}

RefPtr<LevelSelection> LevelSelection::createLevelSelection()
{
    RefPtr<LevelSelection> page = createWith<LevelSelection>();
    if (!page) return nullptr;
    page->start();
    return page;
}

LevelSelection::LevelSelection()
{
    SceneControl::loadSprites(LevelSelectionIcon::MESSAGE_SHEET);
    SceneControl::loadSprites(LevelSelectionIcon::SHEET);
    SceneControl::loadSprites(LevelSelectionIcon::BG_SHEET);
}

LevelSelection::~LevelSelection()
{
    SceneControl::unloadSprites(LevelSelectionIcon::SHEET);
    SceneControl::unloadSprites(LevelSelectionIcon::BG_SHEET);
}

void LevelSelection::start()
{
    GoogleAnalyticsTracker::trackScene("LEVEL_SELECTION");
    selecting = false;
    setKeyboardEnabled(true);
    // The frame clock advances only in update; unscheduled, it would stand still and every drag
    // would seem to take no time.
    scheduleUpdate();

    // Comes before the table and the dots, which both take their number from cellCount.
    readXml();

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch*, Event*) {
        fingerDown();
        // Claiming the touch is what makes its end or cancellation reach this listener; a
        // cancelled finger is treated like a lifted one, so the strip does not stay between two
        // levels.
        return true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) { fingerUp(); };
    listener->onTouchCancelled = [this](Touch*, Event*) { fingerUp(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);

    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;
    RefPtr<Sprite> background = InterfaceUtils::getBackgroundWithTexture("textures/water.png");

    // The card is measured before the table is created because the table's height and every cell
    // size come from it. For a card 300 wide at scale 1 a cell is 360 wide.
    Size card = pageSprite(LevelSelectionIcon::BG_SHEET, "level-selection-bg")->getContentSize();
    cellWidth = card.width * scale * CELL_GROWTH;
    cellHeight = card.height * scale * CELL_GROWTH;

    RefPtr<TableView> table = TableView::create(this, Size(visible.width, cellHeight));
    table->setDirection(ScrollView::Direction::HORIZONTAL);
    table->setDelegate(this);
    // Set before the data is loaded, since scrollViewDidScroll leads to updateEffects, which does
    // nothing while this is null.
    tableView = table.get();
    table->reloadData();
    table->setPosition(0, (visible.height - cellHeight) * 0.5f);

    currentIndex = focusIndex = 0;

    RefPtr<MenuItemLabel> back =
        InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); },
                                      AppLanguage::getInstance()->getString(Text::MainButtons::BACK));
    RefPtr<Menu> backMenu = Menu::create({back.get()});
    backMenu->setPosition(0, 0);
    backItem = back.get();

    addChild(background.get());
    addChild(table.get());
    addChild(backMenu.get());

    // The centred level's own buttons, right-aligned along the top edge.
    AppLanguage* texts = AppLanguage::getInstance();
    RefPtr<MenuItemLabel> watch = InterfaceUtils::getButton(
        texts->getString(Text::LevelSelection::WATCH_BEST), 0, 0, LEVEL_BUTTON_FONT_SIZE,
        [this](MenuItem*) { watchBest(); }, LEVEL_BUTTON_MARGIN, InterfaceUtils::TEXT_COLOR);
    RefPtr<MenuItemLabel> daily = InterfaceUtils::getButton(
        texts->getString(Text::LevelSelection::DAILY_CHALLENGE), 0, 0, LEVEL_BUTTON_FONT_SIZE,
        [this](MenuItem*) { playDailyChallenge(); }, LEVEL_BUTTON_MARGIN, InterfaceUtils::TEXT_COLOR);
    RefPtr<Menu> levelMenu = Menu::create({daily.get(), watch.get()});
    levelMenu->setPosition(0, 0);
    addChild(levelMenu.get());
    dailyItem = daily.get();
    watchBestItem = watch.get();

    RefPtr<Menu> dots = Menu::create();
    for (long i = 0; i < cellCount; ++i) {
        RefPtr<Node> normal = dotImage(30, 105);
        RefPtr<Node> selected = dotImage(50, 100);
        RefPtr<MenuItemSprite> item = MenuItemSprite::create(
            normal.get(), selected.get(), [this](MenuItem* pressed) { navigationMenuItemPress(pressed); });
        item->setTag(int(i));
        // Centred on the bottom edge: the lower half of the dot's cell is off screen, which
        // puts the dots low, clear of the record line under the centred card.
        item->setPosition(DOT_SPACING * float(i), 0);
        dots->addItem(item.get());
        dotItems.push_back(item);
    }
    // Centres the row as a whole: with 5 dots in a width of 960 the first is at (960 - 300 + 60) /
    // 2 = 360 and the last at 600, evenly about 480.
    dots->setPosition(((visible.width - DOT_SPACING * float(cellCount)) + DOT_SPACING) * 0.5f, 0);
    addChild(dots.get());
    navigationMenu = dots.get();

    // A focus stored by a longer catalogue of an earlier version ends at today's last level.
    gotoLevel(std::clamp(getLastLevelFocus(), 0L, long(lastIndex)));
    // gotoLevel moves the strip but leaves the icon scales and level buttons alone; setting them
    // here without animation opens the page in its resting state.
    updateEffects(false);
}

void LevelSelection::readXml()
{
    levels = catalogueFiles ? LevelCatalogue::read(*catalogueFiles) : LevelCatalogue::read();
    // The page relies on at least one level: with none, lastIndex would be -1 and the clamps to
    // 0..lastIndex would have no valid range.
    if (levels.empty()) fatalDataError(LevelCatalogue::FILE, "", "the catalogue lists no level");
    cellCount = long(levels.size());
    lastIndex = int(cellCount) - 1;
}

// Stops the program on an index outside the catalogue, so that the callers can index `levels`
// directly afterwards.
void LevelSelection::checkIndex(long index) const
{
    if (index >= 0 && index < cellCount) return;
    engine::diagnostic("level selection asked for level %ld of %ld", index, cellCount);
    std::abort();
}

LevelSelectionIcon::Data LevelSelection::getLevelData(long index) const
{
    checkIndex(index);
    return levels[size_t(index)];
}

// --- table view -------------------------------------------------------------------------

long LevelSelection::numberOfCellsInTableView(TableView*)
{
    return cellCount;
}

Size LevelSelection::tableCellSizeForIndex(TableView*, long index)
{
    float width = cellWidth;
    // With a visible width of 960 and cells of 400, an end cell is 400 + 480 - 200 = 680 wide. The
    // cells between keep 400, which is why neighbouring levels always differ by one cellWidth of
    // offset.
    if (index == 0 || index == lastIndex) {
        // The margin that lets the end levels reach the centre.
        width = cellWidth + Director::getInstance()->getVisibleSize().width * 0.5f - cellWidth * 0.5f;
    }
    return {width, cellHeight};
}

RefPtr<TableViewCell> LevelSelection::tableCellAtIndex(TableView* table, long index)
{
    RefPtr<TableViewCell> cell = TableViewCell::create();
    RefPtr<LevelSelectionIcon> icon = LevelSelectionIcon::createLevelSelectionIcon(getLevelData(index));
    if (!icon) return cell;
    icon->setTag(ICON_TAG);
    icon->setScale(REST_SCALE);
    float x = cellWidth * 0.5f;
    // In the first cell the extra width lies to the left of the icon, in the last cell to the
    // right. With the numbers above the first icon is at 680 - 200 = 480, the middle of the screen
    // at offset 0, and level i is centred at offset -400 × i.
    if (index == 0) x = tableCellSizeForIndex(table, 0).width - cellWidth * 0.5f;
    icon->setPosition(x, cellHeight * 0.5f);
    cell->addChild(icon.get());
    return cell;
}

void LevelSelection::tableCellTouched(TableView*, TableViewCell* cell)
{
    long index = cell->getIndex();
    // A tap on a level beside the centre only moves the focus; it takes a tap on the focused one
    // to open it.
    if (index == focusIndex) {
        selectLevel(index);
        return;
    }
    checkIndex(index);
    // No scroll is started here: fingerUp, which hears the same finger after the table, counts its
    // steps from this new focus and moves the strip there.
    currentIndex = focusIndex = int(index);
    resetNavigationMenu();
}

void LevelSelection::scrollViewDidScroll(ScrollView* view)
{
    // A far level pressed by dot may have no cell yet when the scroll starts, so its icon is grown
    // here, once the strip is nearly there. targetOffset is written only by
    // navigationMenuItemPress.
    if (std::fabs(view->getContentOffset().x - targetOffset) <= TARGET_TOLERANCE) updateEffects(true);
}

// --- the finger ---------------------------------------------------------------------------

void LevelSelection::update(float dt)
{
    frameClock += dt;
}

void LevelSelection::fingerDown()
{
    touchStartTime = frameClock;
    touchStartOffset = tableView->getContentOffset().x;
}

void LevelSelection::fingerUp()
{
    // Dragging left lowers the offset, so a positive dx means towards later levels: from -400 to
    // -650 gives 250.
    float dx = touchStartOffset - tableView->getContentOffset().x;
    const double dt = frameClock - touchStartTime;
    // No frame may have passed between down and up; the fixed speed avoids a division by zero.
    float v = dt > 0 ? float(dx / dt) : FLICK_SPEED;

    // Rounds to the nearest cell, halves away from zero: with cells of 400, a drag of 250 moves
    // one level, 150 none and 700 two.
    long steps = std::lround(dx / cellWidth);
    if (steps == 0) {
        // A quick flick moves one level even when it travelled less than half a cell.
        if (std::fabs(v) * AppData::getInstance()->scale >= FLICK_SPEED) steps = v > 0 ? 1 : -1;
    }
    // A drag past either end is held at the end level, and the scroll below then brings the strip
    // back to it.
    currentIndex = int(std::clamp<long>(focusIndex + steps, 0, lastIndex));

    // A faster finger gives a shorter scroll: 2400 units per second takes 1200 / 2400 × 0.5 = 0.25
    // seconds, while 1200 or less takes the full half second. A speed of zero is kept out of the
    // division.
    float seconds = v != 0 ? std::min(FLICK_SPEED / std::fabs(v) * 0.5f, SCROLL_SECONDS) : SCROLL_SECONDS;
    // A scroll still running from an earlier finger or dot is ended first, so that two do not pull
    // at the strip.
    tableView->stopAnimatedScroll();
    tableView->setContentOffsetInDuration(Vec2(-float(currentIndex) * cellWidth, 0), seconds);

    focusIndex = currentIndex;
    setLastLevelFocus(focusIndex);
    resetNavigationMenu();
    updateEffects(true);
}

// --- choosing -------------------------------------------------------------------------------

void LevelSelection::selectLevel(long index)
{
    if (selecting) return;
    LevelSelectionIcon::Data data = getLevelData(index);
    if (!data.active) {
        showLockedNote(data);
        return;
    }
    pressSound();
    // Set before the scene is built and left set on success, because the page stays on screen
    // during the change of scene and could otherwise start a second game.
    selecting = true;
    RefPtr<Scene> game = Game::createScene(data);
    // Without a scene the page stays, and a level can still be chosen.
    if (!game) {
        selecting = false;
        return;
    }
    SceneControl::gotoScene(game.get());
}

void LevelSelection::showLockedNote(const LevelSelectionIcon::Data& data)
{
    pressSound();
    // A repeated tap replaces the note instead of stacking a second one, and the waiting time
    // starts again.
    if (lockedNote) lockedNote->removeFromParent();
    AppLanguage* language = AppLanguage::getInstance();
    const std::string name = language->getString(Text::LevelSelection::LEVEL_NAME, data.folder);
    RefPtr<Label> note = InterfaceUtils::getLabel(
        formatString(language->getString(Text::LevelSelection::OPENS_LATER), name), LOCKED_NOTE_FONT_SIZE);
    const Size visible = Director::getInstance()->getVisibleSize();
    note->setPosition(visible.width / 2, visible.height / 2 - LOCKED_NOTE_DROP);
    // The note is gone after 2.5 + 0.3 = 2.8 seconds. Its last step also clears `lockedNote`, so
    // that getLockedNote and the next tap do not meet a removed label.
    note->runAction(Sequence::create({DelayTime::create(LOCKED_NOTE_SECONDS), FadeOut::create(0.3f),
                                      CallFunc::create([this] {
                                          if (!lockedNote) return;
                                          lockedNote->removeFromParent();
                                          lockedNote = nullptr;
                                      })})
                        .get());
    addChild(note.get());
    lockedNote = note.get();
}

// Needs the table and its cell sizes in place, and stores the level it is given; at the start this
// overwrites a stored focus that had to be clamped.
void LevelSelection::gotoLevel(long index)
{
    checkIndex(index);
    currentIndex = focusIndex = int(index);
    setLastLevelFocus(index);
    tableView->setContentOffset(Vec2(-float(index) * cellWidth, 0), false);
    resetNavigationMenu();
}

void LevelSelection::navigationMenuItemPress(MenuItem* item)
{
    int index = item->getTag();
    checkIndex(index);
    currentIndex = focusIndex = index;
    // Recorded before the scroll begins, since scrollViewDidScroll compares every movement with
    // it.
    targetOffset = -float(index) * cellWidth;
    tableView->stopAnimatedScroll();
    tableView->setContentOffsetInDuration(Vec2(targetOffset, 0), SCROLL_SECONDS);
    setLastLevelFocus(index);
    // Shrinks the icon that had the focus at once; the new one grows now if its cell exists,
    // otherwise near the end of the scroll.
    updateEffects(true);
    resetNavigationMenu();
    pressSound();
}

void LevelSelection::resetNavigationMenu()
{
    for (const RefPtr<MenuItem>& dot : dotItems) {
        if (dot->getTag() == currentIndex)
            dot->selected();
        else
            dot->unselected();
    }
}

void LevelSelection::updateEffects(bool animated)
{
    if (!tableView) return;
    for (long i = 0; i < cellCount; ++i) {
        LevelSelectionIcon* icon = getIcon(i);
        // Levels out of view may have no cell. Their icons need no change, as tableCellAtIndex
        // builds each one at REST_SCALE.
        if (!icon) continue;
        // Ends a scale change still running, which would otherwise work against the new one when
        // this is called repeatedly during a scroll.
        icon->stopAllActions();
        float scale = i == focusIndex ? FOCUS_SCALE : REST_SCALE;
        if (animated)
            icon->runAction(ScaleTo::create(EFFECT_SECONDS, scale).get());
        else
            icon->setScale(scale);
    }
    updateLevelButtons();
}

void LevelSelection::updateLevelButtons()
{
    // Scrolling can lead here while start is still building the page, before the two buttons
    // exist; returning without touching buttonsFocus leaves the work for a later call.
    if (!dailyItem || !watchBestItem || focusIndex < 0 || focusIndex >= cellCount) return;
    // The best game is read from its file: once per level centred, not once per scroll.
    if (focusIndex == buttonsFocus) return;
    buttonsFocus = focusIndex;
    const LevelSelectionIcon::Data& data = levels[size_t(focusIndex)];
    dailyItem->setVisible(data.active);
    dailyItem->setEnabled(data.active);
    // The file is searched only for a playable level, as the left side is tested first.
    bool best = data.active && BestGames::find(data.levelNumber).has_value();
    watchBestItem->setVisible(best);
    watchBestItem->setEnabled(best);
    // Right-aligned along the top edge, the daily challenge beside the best game when there is one.
    Size visible = Director::getInstance()->getVisibleSize();
    const float top = visible.height - LEVEL_BUTTON_TOP;
    float right = visible.width - LEVEL_BUTTON_EDGE;
    // `right` is the free edge, and positions are button centres. In a width of 960 it starts at
    // 935; a best-game button 200 wide goes to 835 and moves the edge to 705, so a daily button
    // 160 wide goes to 625. Without a best game the daily button takes the edge itself, at 855.
    if (best) {
        watchBestItem->setPosition(right - watchBestItem->getContentSize().width / 2, top);
        right -= watchBestItem->getContentSize().width + LEVEL_BUTTON_GAP;
    }
    dailyItem->setPosition(right - dailyItem->getContentSize().width / 2, top);
}

void LevelSelection::playDailyChallenge()
{
    if (selecting || focusIndex < 0 || focusIndex >= cellCount) return;
    const LevelSelectionIcon::Data& data = levels[size_t(focusIndex)];
    if (!data.active) return;
    pressSound();
    selecting = true;
    // A failed opening releases the flag, so the page stays usable; a successful one keeps it set.
    if (!Game::openLevel(data.levelNumber, DailyChallenge::today())) selecting = false;
}

void LevelSelection::watchBest()
{
    if (selecting || focusIndex < 0 || focusIndex >= cellCount) return;
    // Looked up again at the press rather than kept from updateLevelButtons, which remembers only
    // whether there was one. If none is found now, the press does nothing.
    std::optional<GameRecording> best = BestGames::find(levels[size_t(focusIndex)].levelNumber);
    if (!best) return;
    pressSound();
    selecting = true;
    if (!Game::openRecording(*best, Game::Playback::WATCH)) selecting = false;
}

// Null is an ordinary answer here: the table has no cell for the level at the moment, or the cell
// was returned without an icon.
LevelSelectionIcon* LevelSelection::getIcon(long index) const
{
    if (!tableView) return nullptr;
    TableViewCell* cell = tableView->cellAtIndex(index);
    if (!cell) return nullptr;
    return dynamic_cast<LevelSelectionIcon*>(cell->getChildByTag(ICON_TAG));
}

void LevelSelection::setLastLevelFocus(long index)
{
    StoredKeys::LAST_LEVEL_FOCUS.set(int(index));
}

long LevelSelection::getLastLevelFocus()
{
    return StoredKeys::LAST_LEVEL_FOCUS.get();
}

void LevelSelection::backBtnPress()
{
    pressSound();
    SceneControl::gotoScene(SCENE_START);
}

// Unlike backBtnPress, the keys change the scene without the press sound.
void LevelSelection::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        SceneControl::gotoScene(SCENE_START);
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}
