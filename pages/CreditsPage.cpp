/*
 * Stacks the credit blocks into one tall node inside a scroll view and moves that view a little
 * each frame. addContent() builds the stack from the bottom up and derives from its height the
 * offsets that bound the movement; update() then raises the offset and wraps it until the first
 * touch. From that touch on, the page no longer writes the offset, and the scroll view is left to
 * the user's finger.
 */
#include "pages/CreditsPage.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/ScrollView.h"
#include "pages/MenuParts.h"
#include "pages/PageSprite.h"

using namespace engine;

namespace {

// The text in the language in use.
std::string text(const char* section, const char* key)
{
    return AppLanguage::getInstance()->getString(section, key);
}
constexpr const char* SECTION = "credits-page";
} // namespace

RefPtr<Scene> CreditsPage::createCreditsScene()
{
    return menu_parts::sceneWith(&createCreditsPage);
}

RefPtr<CreditsPage> CreditsPage::createCreditsPage()
{
    RefPtr<CreditsPage> page = createWith<CreditsPage>();
    if (!page) return nullptr;
    page->start();
    return page;
}

CreditsPage::CreditsPage()
{
    // The sheets have to be in place before start(), which looks up the masks and block icons by
    // frame name. A sheet that should live only as long as the page also needs its release in the
    // destructor.
    SceneControl::loadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
    SceneControl::loadSprites(ICONS_SHEET);
    SceneControl::loadSprites(MASKS_SHEET);
}

CreditsPage::~CreditsPage()
{
    SceneControl::unloadSprites(menu_parts::SPRITES_SHEET);
    SceneControl::unloadSprites(ICONS_SHEET);
    SceneControl::unloadSprites(MASKS_SHEET);
}

void CreditsPage::start()
{
    GoogleAnalyticsTracker::trackScene("CREDITS");
    setKeyboardEnabled(true);
    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;

    addChild(InterfaceUtils::getBackgroundWithTexture(menu_parts::WATER_TEXTURE).get());
    // Added after the background and before the masks, title and menu, so that the text passes
    // beneath those.
    addContent();

    RefPtr<Sprite> top = pageSprite(MASKS_SHEET, "water-mask-top");
    RefPtr<Sprite> bottom = pageSprite(MASKS_SHEET, "water-mask-bottom");
    float across = visible.width / top->getContentSize().width;
    top->setAnchorPoint({0, 1});
    top->setPosition(0, visible.height);
    top->setScale(across, scale);
    bottom->setAnchorPoint({0, 0});
    bottom->setPosition(0, 0);
    bottom->setScale(across, scale);
    addChild(bottom.get());
    addChild(top.get());

    addChild(menu_parts::title(text(SECTION, "credits")).get());
    RefPtr<MenuItemLabel> back =
        InterfaceUtils::getBackButton([this](MenuItem*) { backBtnPress(); }, text("main-buttons", "back"));
    RefPtr<Menu> menu = Menu::create({back.get()});
    menu->setPosition(0, 0);
    addChild(menu.get());

    // Comes after addContent(), because update() moves the scroll view created there.
    autoScroll();
}

void CreditsPage::addContent()
{
    Size visible = Director::getInstance()->getVisibleSize();
    const AppLanguage* language = AppLanguage::getInstance();

    RefPtr<Node> node = Node::create();
    node->setAnchorPoint({0.5f, 1});
    std::string versionLine = formatString(language->getString(SECTION, "version"), VERSION);
    RefPtr<Node> version = InterfaceUtils::getCredits(versionLine, "", VERSION_FONT_SIZE, "");
    version->setPosition(0, VERSION_Y);
    node->addChild(version.get());

    // From the file's last block up, so its first block is at the top.
    PropertyList blocks = Files::getInstance().requireList(FILE);
    float y = version->getContentSize().height + BLOCK_GAP + VERSION_Y;
    // The index is unsigned, so it is tested before it is lowered: the body sees size - 1 down to
    // 0, and an empty list skips it.
    for (size_t i = blocks.size(); i-- > 0;) {
        if (blocks[i].getType() != PropertyValue::Type::Map)
            fatalDataError(FILE, "block " + std::to_string(i + 1), "is not a dictionary");
        const PropertyMap& entry = blocks[i].asMap();
        RefPtr<Node> block =
            InterfaceUtils::getCredits(language->getString(SECTION, lookup(entry, "title").asString()),
                                       language->getString(SECTION, lookup(entry, "names").asString()),
                                       BLOCK_FONT_SIZE, lookup(entry, "icon").asString());
        block->setPosition(0, y);
        node->addChild(block.get());
        y += block->getContentSize().height + BLOCK_GAP;
    }

    contentHeight = y + TOP_SPACE;
    // For a contentHeight of 2000 and a visible height of 960, restartOffset is -1850, minOffset
    // -1040 and wrapLimit 960. The first pass starts at -1750; each later one covers 2810 units,
    // about 28 seconds at SCROLL_SPEED.
    restartOffset = TOP_SPACE - contentHeight;
    minOffset = visible.height - contentHeight;
    wrapLimit = visible.height;

    RefPtr<ScrollView> view = ScrollView::create(visible);
    view->setDirection(ScrollView::Direction::VERTICAL);
    view->setPosition(0, 0);
    view->setContainerSize(Size(visible.width, contentHeight));
    node->setPosition(visible.width / 2, 0);
    view->getContainer()->addChild(node.get());
    offset = Vec2(0, restartOffset + START_EXTRA);
    view->setContentOffset(offset, false);
    addChild(view.get());
    scrollView = view.get();
    content = node.get();

    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void CreditsPage::autoScroll()
{
    scheduleUpdate();
    // Both steps are needed: scheduling gets update() called, and without the flag update()
    // returns at once.
    autoScrolling = true;
}

void CreditsPage::update(float dt)
{
    if (!autoScrolling) return;
    if (wrapPending) {
        wrapPending = false;
        // The wrapping frame sets the offset outright and adds no movement for its dt, so each
        // later pass begins exactly at restartOffset.
        offset.y = restartOffset;
    } else {
        offset.y += dt * SCROLL_SPEED;
    }
    scrollView->setContentOffset(offset, false);
    // Tested after the offset is applied, so the position past the limit is shown for one frame
    // before the jump.
    if (offset.y > wrapLimit) wrapPending = true;
}

bool CreditsPage::onTouchBegan(Touch*, Event*)
{
    unscheduleUpdate();
    // Only the touch that ends the loop settles the list; later ones find the flag cleared and
    // leave the position alone.
    if (autoScrolling) {
        wrapPending = false;
        // The list can be stopped outside its ends. With a minOffset of -1040, a stop at 300
        // settles to 0, one at -1750 settles to -1040, and one at -500 stays where it is.
        if (offset.y > 0)
            offset.y = 0;
        else if (offset.y < minOffset)
            offset.y = minOffset;
        scrollView->setContentOffsetInDuration(offset, SETTLE_DURATION);
    }
    autoScrolling = false;
    return true;
}

void CreditsPage::backBtnPress()
{
    menu_parts::pressSound();
    SceneControl::gotoScene(SCENE_MORE);
}

void CreditsPage::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK || key == KeyCode::KEY_MENU) SceneControl::gotoScene(SCENE_MORE);
}
