/*
 * Reads the list of achievements and shows it as a scrolling table under a fixed header.
 * Construction loads the sheets, readXml() fills the entries and the counts, and start() measures
 * a row and builds the nodes. That order matters, because the table asks this object for its row
 * count and sizes when it loads. For each row it requests, getLevelData() turns the entry at that
 * index into row data with its progress, and an AchievementsCell draws it.
 */
#include "pages/AchievementsPage.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/FormatString.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "progress/Achievements.h"

using namespace engine;

namespace {

// A piece the page cannot be shown without: a frame its own sheet lacks is a fatal data
// error naming both.
RefPtr<Sprite> requiredSprite(const char* sheet, const char* frame)
{
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frame);
    // start() uses the returned sprites without a null check, so a missing frame has to end here.
    if (!sprite) fatalDataError(sheet, frame, "the sheet has no such frame");
    return sprite;
}

} // namespace

RefPtr<Scene> AchievementsPage::createAchievementsScene()
{
    RefPtr<AchievementsPage> page = createAchievementsPage();
    if (!page) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(page.get());
    return scene;
}

RefPtr<AchievementsPage> AchievementsPage::createAchievementsPage()
{
    RefPtr<AchievementsPage> page = createWith<AchievementsPage>();
    if (!page) return nullptr;
    page->readXml();
    page->start();
    return page;
}

AchievementsPage::AchievementsPage()
{
    // Loaded before start() runs, since the row plate and the masks are looked up there by frame
    // name.
    SceneControl::loadSprites(MASKS_SHEET);
    SceneControl::loadSprites(PAGE_SHEET);
    SceneControl::loadSprites(ACHIEVEMENTS_SHEET);
    SceneControl::loadSprites(MESSAGE_SHEET);
}

AchievementsPage::~AchievementsPage()
{
    SceneControl::unloadSprites(MASKS_SHEET);
    SceneControl::unloadSprites(PAGE_SHEET);
    SceneControl::unloadSprites(ACHIEVEMENTS_SHEET);
}

void AchievementsPage::readXml()
{
    // Clearing first lets the list be read again without doubling its entries.
    items.clear();
    const Files& files = Files::getInstance();
    if (files.exists(Achievements::FILE)) {
        plist::Result<PropertyList> list = files.readPropertyList(Achievements::FILE);
        if (!list) fatalDataError(list.file, "", list.reason);
        for (const PropertyValue& entry : list.value) {
            const PropertyMap& map = entry.asMap();
            // An entry lacking one of the three keys is left out, so a row index counts the kept
            // entries and can differ from the position in the file.
            if (lookup(map, "id").isNull() || lookup(map, "title").isNull() || lookup(map, "desc").isNull())
                continue;
            items.push_back(entry);
        }
    }
    cellCount = long(items.size());
    // With an empty list this is -1, which matches no row index.
    lastIndex = cellCount - 1;
    activeLevels = 0;
    // Inactive levels are left out of the total that getLevelData() hands to
    // Achievements::progress().
    for (const PropertyValue& entry : files.requireList(Achievements::LEVELS_FILE))
        if (lookup(entry.asMap(), "active").asBool()) ++activeLevels;
}

AchievementsCell::Data AchievementsPage::getLevelData(long index) const
{
    // An index outside the list gives empty data, whose target of 0 means no bar.
    if (index < 0 || index >= cellCount) return {};
    const PropertyMap& entry = items[size_t(index)].asMap();
    AchievementsCell::Data data{lookup(entry, "id").asString(), lookup(entry, "title").asString(),
                                lookup(entry, "desc").asString()};
    const Achievements::Id id = Achievements::idForText(data.id);
    // A text id that matches no achievement keeps progress and target at 0, so its row is still
    // listed but has no bar.
    if (id != Achievements::ID_COUNT) {
        const Achievements::Progress progress =
            Achievements::progress(id, Store::getInstance(), activeLevels);
        data.progress = progress.current;
        data.target = progress.target;
    }
    return data;
}

void AchievementsPage::start()
{
    GoogleAnalyticsTracker::trackScene("ACHIEVEMENTS");
    setKeyboardEnabled(true);

    const Size visible = Director::getInstance()->getVisibleSize();
    const float scale = AppData::getInstance()->scale;

    RefPtr<Sprite> background = InterfaceUtils::getBackgroundWithTexture("textures/water.png");

    // Serves only to measure the row height and is not added to the page.
    RefPtr<Sprite> rowPlate = requiredSprite(PAGE_SHEET, "achievement-done-bg");
    cellWidth = visible.width;
    // Must be set before reloadData(), because the size callback returns it. A plate 150 high at
    // scale 2 gives (150 - 10) * 2 = 280.
    cellHeight = (rowPlate->getContentSize().height - ROW_OVERLAP) * scale;

    // The list starts at the bottom of the screen and stops HEADER_HEIGHT short of the top: a
    // visible height of 960 leaves it 800.
    const Size listArea(visible.width, visible.height - HEADER_HEIGHT);
    RefPtr<TableView> table = TableView::create(this, listArea);
    table->setDirection(ScrollView::Direction::VERTICAL);
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    table->setDelegate(this);
    table->setPosition(0, 0);
    table->reloadData();

    RefPtr<Sprite> topMask = requiredSprite(MASKS_SHEET, "water-mask-top");
    RefPtr<Sprite> bottomMask = requiredSprite(MASKS_SHEET, "water-mask-bottom");
    // Both masks are stretched by the factor taken from the top one, so the two frames need equal
    // widths to span the screen alike.
    const float maskScaleX = visible.width / topMask->getContentSize().width;
    topMask->setAnchorPoint({0, 1});
    // From the screen's top down over the header into the list, so the rows fade out under
    // the header's own water.
    topMask->setPosition(0, visible.height);
    topMask->setScale(maskScaleX, scale);
    bottomMask->setAnchorPoint({0, 0});
    bottomMask->setPosition(0, 0);
    bottomMask->setScale(maskScaleX, scale);

    AppLanguage* language = AppLanguage::getInstance();
    RefPtr<Label> titleLabel = InterfaceUtils::getLabel(
        language->getString(Text::AchievementsPage::ACHIEVEMENTS), int(TITLE_FONT_SIZE));
    titleLabel->setPosition(visible.width / 2, visible.height - TITLE_DROP);
    RefPtr<Label> countLabel = InterfaceUtils::getLabel(
        formatString(language->getString(Text::AchievementsPage::EARNED),
                     Achievements::earnedCount(Store::getInstance()), int(Achievements::ID_COUNT)),
        int(COUNT_FONT_SIZE));
    countLabel->setPosition(visible.width / 2, visible.height - COUNT_DROP);

    RefPtr<MenuItemLabel> back =
        InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); },
                                      AppLanguage::getInstance()->getString(Text::MainButtons::BACK));
    RefPtr<Menu> buttons = Menu::create({back.get()});
    buttons->setPosition(0, 0);

    // Added from back to front: the masks have to cover the rows, while the texts and the back
    // button stay above the masks.
    addChild(background.get());
    addChild(table.get());
    addChild(bottomMask.get());
    addChild(topMask.get());
    addChild(titleLabel.get());
    addChild(countLabel.get());
    addChild(buttons.get());
    tableView = table.get();
    menu = buttons.get();
    title = titleLabel.get();
    count = countLabel.get();
}

long AchievementsPage::numberOfCellsInTableView(TableView*)
{
    return cellCount;
}

Size AchievementsPage::tableCellSizeForIndex(TableView*, long index)
{
    if (index == lastIndex) return {cellWidth, 1.5f * cellHeight};
    return {cellWidth, cellHeight};
}

RefPtr<TableViewCell> AchievementsPage::tableCellAtIndex(TableView*, long index)
{
    RefPtr<TableViewCell> cell = TableViewCell::create();
    if (!cell) return nullptr;
    // When the row cannot be built, the table still gets an empty cell, so the other rows keep
    // their places.
    if (RefPtr<AchievementsCell> row = AchievementsCell::createAchievementsCell(getLevelData(index))) {
        // A row is placed by its middle. With a cellHeight of 140 the last cell is 210 tall and
        // its row is centred at 140, filling 70 to 210 and leaving the lowest 70 free; the other
        // rows are centred at 70.
        const float y = index == lastIndex ? cellHeight : cellHeight / 2;
        row->setPosition(Director::getInstance()->getVisibleSize().width / 2, y);
        cell->addChild(row.get());
    }
    return cell;
}

void AchievementsPage::backBtnPress()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    SceneControl::gotoScene(SCENE_START);
}

void AchievementsPage::onKeyReleased(KeyCode key, Event*)
{
    // The keys change the page without the press sound that the on-screen button plays.
    if (key == KeyCode::KEY_BACK)
        SceneControl::gotoScene(SCENE_START);
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}
