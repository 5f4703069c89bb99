/*
 * Builds a paged tutorial from a list of dictionaries, then turns, reports and leaves its pages.
 * The constructor loads the sheets; start reads the list, fixes the page count and has buildPage
 * make one layer per entry, to which addInterface adds buttons and counter. Bad data ends in a
 * fatal error naming the page and key. Afterwards the page view holds the current index, which the
 * buttons and update ask for each time.
 */
#include "pages/Tutorial.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "data/TextFields.h"
#include "engine/io/FatalError.h"
#include "engine/io/Files.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/PageView.h"
#include "pages/MenuParts.h"
#include "pages/PageSprite.h"

#include <cstdio>

using namespace engine;

namespace {

constexpr const char* SECTION = "tutorial-page";

std::string pageKey(int i, const char* key)
{
    // Names an entry for error messages, counting pages from 1: i = 0 with "img" gives "page
    // 1.img".
    return "page " + std::to_string(i + 1) + "." + key;
}

// The body and title texts share everything but their colour.
RefPtr<Label> pageText(const std::string& text, Color4B colour, float y)
{
    Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Label> label = InterfaceUtils::getLabel(text, Tutorial::FONT_SIZE, colour);
    label->enableShadow(InterfaceUtils::SHADOW_COLOR, {2, -2}, 0);
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setDimensions(visible.width - Tutorial::TEXT_SIDE_MARGIN, Tutorial::TEXT_BOX_HEIGHT);
    label->setPosition(visible.width / 2, y);
    return label;
}

} // namespace

RefPtr<Scene> Tutorial::createTutorialScene()
{
    return menu_parts::sceneWith(&createTutorial);
}

RefPtr<Tutorial> Tutorial::createTutorial()
{
    RefPtr<Tutorial> tutorial = createWith<Tutorial>();
    if (!tutorial) return nullptr;
    tutorial->start();
    return tutorial;
}

Tutorial::Tutorial()
{
    SceneControl::loadSprites(TUTORIAL_SHEET);
    SceneControl::loadSprites(menu_parts::MESSAGE_SHEET);
}

Tutorial::~Tutorial()
{
    SceneControl::unloadSprites(TUTORIAL_SHEET);
}

const PropertyMap& Tutorial::page(int i) const
{
    // The reference points into items, so it holds only until that list is replaced; the caller
    // keeps i within 0 to pageCount − 1.
    const PropertyValue& entry = items[size_t(i)];
    if (entry.getType() != PropertyValue::Type::Map)
        fatalDataError(FILE, pageKey(i, ""), "is not a dictionary");
    return entry.asMap();
}

std::string Tutorial::required(int i, const char* key) const
{
    const PropertyValue& value = lookup(page(i), key);
    // An absent key, a value of another type and an empty string are refused alike, so callers can
    // use the text without testing it.
    if (value.getType() != PropertyValue::Type::String || value.asString().empty())
        fatalDataError(FILE, pageKey(i, key), "is missing");
    return value.asString();
}

float Tutorial::place(int i, const char* key, double value) const
{
    if (std::string refused = PLACE_RANGE.refusal(value); !refused.empty())
        fatalDataError(FILE, pageKey(i, key), refused);
    return float(value);
}

void Tutorial::start()
{
    // No page has index −1, so the first update reports the opening page too.
    lastReportedPage = -1;
    GoogleAnalyticsTracker::trackScene("TUTORIAL");
    scheduleUpdate();
    setKeyboardEnabled(true);

    items = Files::getInstance().requireList(FILE);
    // Set before any page is built, since addInterface compares each index with it and prints it
    // in the counter.
    pageCount = int(items.size());

    RefPtr<PageView> view = PageView::create(Director::getInstance()->getVisibleSize());
    view->removeAllPages();
    for (int i = 0; i < pageCount; ++i)
        view->insertPage(buildPage(i).get(), i);
    addChild(view.get());
    pageView = view.get();
}

RefPtr<Layer> Tutorial::buildPage(int i)
{
    Size visible = Director::getInstance()->getVisibleSize();
    const PropertyMap& entry = page(i);
    const AppLanguage* language = AppLanguage::getInstance();

    std::vector<std::string> img = splitFields(required(i, "img"));
    // Five fields are needed because indexes 3 and 4 are read below; the third field is skipped
    // and further ones are ignored.
    if (img.size() < 5)
        fatalDataError(FILE, pageKey(i, "img"), "needs five fields: frame,LEFT|CENTER,-,dx,dy");
    RefPtr<Sprite> picture = pageSprite(TUTORIAL_SHEET, formatString(trimBlanks(img[0]), i + 1));
    picture->setScale(AppData::getInstance()->scale);
    // Offsets count from the middle of the visible area, or for LEFT from its left edge at
    // mid-height; any other word centres the picture. On a 1000 by 600 area, LEFT with offsets 30
    // and −10 puts the middle of the picture's left edge at (30, 290).
    Vec2 at(visible.width / 2, visible.height / 2);
    if (trimBlanks(img[1]) == "LEFT") {
        picture->setAnchorPoint({0, 0.5f});
        at.x = 0;
    }
    picture->setPosition(at.x + place(i, "img", readDecimal(img[3])),
                         at.y + place(i, "img", readDecimal(img[4])));

    const PropertyValue& offset = lookup(entry, "textOffset");
    // Only an absent value takes the default; a present one goes through the range test.
    float textY = offset.isNull() ? DEFAULT_TEXT_OFFSET : place(i, "textOffset", offset.asDouble());
    RefPtr<Label> body =
        pageText(language->getString(SECTION, required(i, "copy")), InterfaceUtils::TEXT_COLOR, textY);

    std::vector<std::string> bg = splitFields(required(i, "bg"));
    RefPtr<Sprite> background =
        InterfaceUtils::getBackgroundWithTexture("textures/" + trimBlanks(bg[0]) + ".png");
    // A "bg" of just a texture name is accepted and means no beams.
    if (bg.size() > 1 && trimBlanks(bg[1]) == "yes") {
        // The beams are children of the scaled background: undo its scale so they keep theirs.
        float inverse = 1 / background->getScale();
        float scale = AppData::getInstance()->scale;
        RefPtr<Sprite> left = pageSprite(TUTORIAL_SHEET, LEFT_EFFECT_FRAME);
        left->setAnchorPoint({0, 0});
        left->setScale(scale * inverse);
        left->setPosition(0, 0);
        background->addChild(left.get());
        RefPtr<Sprite> right = pageSprite(TUTORIAL_SHEET, RIGHT_EFFECT_FRAME);
        right->setAnchorPoint({1, 0});
        right->setScale(scale * inverse);
        // With a background scale of 2 and an asset scale of 0.5, inverse is 0.5 and the beams get
        // 0.25, which the background doubles back to 0.5. The x position works the same way: 1000
        // × 0.5 = 500 inside the background is 1000 on screen.
        right->setPosition(visible.width * inverse, 0);
        background->addChild(right.get());
    }

    RefPtr<Layer> layout = Layer::create();
    layout->setContentSize(visible);
    layout->addChild(background.get());
    layout->addChild(picture.get());
    layout->addChild(body.get());
    const PropertyValue& title = lookup(entry, "title");
    if (title.getType() == PropertyValue::Type::String && !title.asString().empty())
        layout->addChild(
            pageText(language->getString(SECTION, title.asString()), TITLE_COLOR, textY + TITLE_ABOVE_TEXT)
                .get());
    addInterface(layout.get(), i);
    return layout;
}

void Tutorial::addInterface(Node* layout, int i)
{
    Size visible = Director::getInstance()->getVisibleSize();
    const AppLanguage* language = AppLanguage::getInstance();
    std::string left = language->getString("main-buttons", i == 0 && pageCount > 1 ? "back" : "prev");
    std::string right = language->getString("main-buttons", i == pageCount - 1 ? "back" : "next");

    RefPtr<Label> counter = InterfaceUtils::getLabel(
        formatString(language->getString(SECTION, "page-of"), i + 1, pageCount), FONT_SIZE);
    counter->setAnchorPoint({1, 1});
    counter->setPosition(visible.width - CORNER_INSET, visible.height - CORNER_INSET);

    RefPtr<MenuItemLabel> next = InterfaceUtils::getLabelButton(right, [this](MenuItem*) { nextBtnPress(); },
                                                                {1, 0}, FONT_SIZE, {0, 0});
    next->setPosition(visible.width - CORNER_INSET, BUTTONS_Y);
    RefPtr<MenuItemLabel> prev = InterfaceUtils::getLabelButton(left, [this](MenuItem*) { prevBtnPress(); },
                                                                {0, 0}, FONT_SIZE, {0, 0});
    prev->setPosition(CORNER_INSET, BUTTONS_Y);
    RefPtr<Menu> menu = Menu::create({next.get(), prev.get()});
    menu->setPosition(0, 0);
    layout->addChild(menu.get());
    layout->addChild(counter.get());
}

void Tutorial::nextBtnPress()
{
    menu_parts::pressSound();
    long current = pageView->getCurrentPageIndex();
    // With five pages, index 4 leaves for SCENE_MORE and index 3 turns to index 4, matching the
    // captions chosen in addInterface.
    if (current >= pageCount - 1)
        SceneControl::gotoScene(SCENE_MORE);
    else
        pageView->scrollToPage(current + 1);
}

void Tutorial::prevBtnPress()
{
    menu_parts::pressSound();
    long current = pageView->getCurrentPageIndex();
    if (current <= 0)
        SceneControl::gotoScene(SCENE_MORE);
    else
        pageView->scrollToPage(current - 1);
}

void Tutorial::update(float)
{
    // The view is set as the last step of start, and an empty list has no page to report.
    if (!pageView || pageCount == 0) return;
    int current = int(pageView->getCurrentPageIndex());
    // This comparison keeps a page that stays on screen from being reported again at each update;
    // coming back to an earlier page counts as a new visit.
    if (current == lastReportedPage) return;
    lastReportedPage = current;
    GoogleAnalyticsTracker::trackEvent("TUTORIAL", "PAGE", "visited", current + 1);
}

void Tutorial::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK || key == KeyCode::KEY_MENU) SceneControl::gotoScene(SCENE_MORE);
}
