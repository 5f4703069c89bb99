/*
 * Builds the opening page and flies the demonstration aircraft over it. The creation helpers
 * construct the page, whose constructor loads the sheets, and then call start(), which lays out
 * the buttons and calls addPlane() once for each entry of FLIGHTS. An aircraft and its curve are
 * tied together only by the object id: addPlane() files a path under that id in the shared path
 * list, and update() looks it up again to steer. The button handlers play the click and hand over
 * to SceneControl or GameResume. onExit() empties the shared path list and drops the child nodes,
 * so the kept node pointers are null from then on.
 */
#include "pages/StartPage.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/GoogleAnalyticsTracker.h"
#include "app/InterfaceUtils.h"
#include "app/SceneControl.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/GameResume.h"
#include "objects/Airplane.h"
#include "objects/PathControl.h"
#include "pages/PageSprite.h"

#include <cmath>

using namespace engine;

namespace {

constexpr const char* SPRITES_SHEET = "sprites.plist";
constexpr const char* MESSAGE_SHEET = "appMessage.plist";

void pressSound()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
}

std::string mainButtonText(const Text::Key& key)
{
    return AppLanguage::getInstance()->getString(key);
}

} // namespace

// A page that could not be set up gives a null scene. Otherwise the scene keeps the page alive
// once the local reference is gone.
RefPtr<Scene> StartPage::createStartPageScene()
{
    RefPtr<StartPage> page = createStartPage();
    if (!page) return nullptr;
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(page.get());
    return scene;
}

// start() is kept out of the constructor so that it runs only on a layer that createWith() has set
// up.
RefPtr<StartPage> StartPage::createStartPage()
{
    RefPtr<StartPage> page = createWith<StartPage>();
    if (!page) return nullptr;
    page->start();
    return page;
}

// The sheets must be loaded before start() runs, because pageSprite() treats a frame missing from
// its sheet as a fatal error.
StartPage::StartPage()
{
    SceneControl::loadSprites(SPRITES_SHEET);
    SceneControl::loadSprites(START_PAGE_SHEET);
    SceneControl::loadSprites(MESSAGE_SHEET);
}

StartPage::~StartPage()
{
    SceneControl::unloadSprites(SPRITES_SHEET);
    SceneControl::unloadSprites(START_PAGE_SHEET);
}

void StartPage::start()
{
    GoogleAnalyticsTracker::trackScene("START");
    setKeyboardEnabled(true);

    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;

    // Children added later are drawn over earlier ones, so the order of the addChild calls in this
    // method is the stacking order: water, light, logo, buttons, aircraft.
    addChild(InterfaceUtils::getBackgroundWithTexture("textures/water.png").get());

    RefPtr<Sprite> light = pageSprite(START_PAGE_SHEET, "start-page-light-effect");
    light->setScale(2 * scale);
    light->setPosition(visible.width / 2, visible.height / 2);
    addChild(light.get());
    RefPtr<Sprite> logo = pageSprite(START_PAGE_SHEET, "start-page-logo");
    logo->setScale(scale);
    logo->setPosition(visible.width / 2, LOGO_Y);
    addChild(logo.get());

    RefPtr<MenuItemLabel> exit = InterfaceUtils::getBackButton([this](MenuItem*) { closeApp(); },
                                                               mainButtonText(Text::MainButtons::EXIT));
    RefPtr<MenuItem> play = makePlayItem();

    // Framed buttons of the kit, in the play button's style.
    auto rowButton = [](const Text::Key& key, MenuItem::Callback callback) {
        return InterfaceUtils::getFramedButton(mainButtonText(key), START_PAGE_SHEET, ROW_BUTTON_FRAME,
                                               ROW_FONT_SIZE, std::move(callback));
    };
    RefPtr<MenuItemSprite> achievementsButton =
        rowButton(Text::MainButtons::ACHIEVEMENTS, [this](MenuItem*) { achievements(); });
    RefPtr<MenuItemSprite> statsButton = rowButton(Text::MainButtons::STATS, [this](MenuItem*) { stats(); });
    RefPtr<MenuItemSprite> moreButton = rowButton(Text::MainButtons::MORE, [this](MenuItem*) { more(); });

    // Left to right: stats, achievements, more, ROW_GAP apart, the row centred.
    float a = achievementsButton->getContentSize().width;
    float s = statsButton->getContentSize().width;
    float m = moreButton->getContentSize().width;
    // The row's left edge is half of what the row leaves free, and half a button further is the
    // first centre. With a visible width of 800, widths s = 100, a = 200, m = 120 and a gap of 30,
    // the row is 480 wide: statsX = (800 - 480 + 100) / 2 = 210, achievementsX = 390 and moreX =
    // 580. The row then spans 160 to 640, leaving 160 on both sides.
    float statsX = (visible.width - (a + s + m + 2 * ROW_GAP) + s) / 2;
    float achievementsX = statsX + ROW_GAP + s / 2 + a / 2;
    float moreX = achievementsX + a / 2 + ROW_GAP + m / 2;
    statsButton->setPosition(statsX, ROW_Y);
    achievementsButton->setPosition(achievementsX, ROW_Y);
    moreButton->setPosition(moreX, ROW_Y);

    RefPtr<Menu> buttons =
        Menu::create({play.get(), exit.get(), statsButton.get(), achievementsButton.get(), moreButton.get()});
    // With the menu at the origin, the positions given to its items are page coordinates.
    buttons->setPosition(0, 0);
    continueItem = nullptr;
    // A kept game that does not fit this build is set aside here, with its line.
    if (GameResume::find()) {
        // A framed button of the kit like the row below it, a size larger: it is the way back
        // into the game that was put away.
        RefPtr<MenuItemSprite> resume = InterfaceUtils::getFramedButton(
            mainButtonText(Text::StartPage::CONTINUE), START_PAGE_SHEET, ROW_BUTTON_FRAME, CONTINUE_FONT_SIZE,
            [this](MenuItem*) { continueGame(); });
        resume->setPosition(visible.width / 2, CONTINUE_Y);
        buttons->addItem(resume.get());
        continueItem = resume.get();
    }
    addChild(buttons.get());
    menu = buttons.get();
    playItem = play.get();
    exitItem = exit.get();
    statsItem = statsButton.get();
    achievementsItem = achievementsButton.get();
    moreItem = moreButton.get();

    // The aircraft get a layer of their own, added after the menu, so they pass in front of the
    // buttons. It has to exist before addPlane() is called, which attaches each aircraft to it.
    RefPtr<Sprite> layer = Sprite::create();
    addChild(layer.get());
    planesLayer = layer.get();
    nextPlane = 0;
    for (size_t i = 0; i < FLIGHTS.size(); ++i)
        addPlane();
    // Updates are requested last, when the aircraft and paths that update() walks through are in
    // place.
    scheduleUpdate();
}

// Builds the button from two separately made images, since the normal and the selected state each
// need their own nodes. They differ only in the halo, and both take their size from the frame, so
// the button does not shift when pressed.
RefPtr<MenuItem> StartPage::makePlayItem()
{
    Size visible = Director::getInstance()->getVisibleSize();
    float scale = AppData::getInstance()->scale;
    std::string text = AppLanguage::getInstance()->getString(Text::StartPage::PLAY);

    // An empty node the size of the scaled button frame with the frame and the text centred.
    auto image = [&](bool selected) -> RefPtr<Node> {
        RefPtr<Sprite> frame = pageSprite(START_PAGE_SHEET, "start-page-play-button");
        frame->setScale(scale);
        // Read after setScale(), because the bounding box includes the scale while the content
        // size does not: a 200 by 80 frame at scale 0.5 gives 100 by 40 here.
        Size size = frame->getBoundingBox().size;
        RefPtr<Node> node = Node::create();
        node->setContentSize(size);
        frame->setPosition(size.width / 2, size.height / 2);
        node->addChild(frame.get());
        if (selected) {
            // Behind the text, so the halo lights the word up without covering it.
            RefPtr<Sprite> halo = pageSprite(SPRITES_SHEET, "planeSelected");
            halo->setScale(scale);
            halo->setPosition(size.width / 2, size.height / 2 + 20);
            node->addChild(halo.get());
        }
        RefPtr<Label> label = InterfaceUtils::getLabel(text, int(PLAY_FONT_SIZE));
        label->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2));
        label->setPosition(size.width / 2, size.height / 2);
        node->addChild(label.get());
        return node;
    };

    RefPtr<Node> normal = image(false);
    RefPtr<Node> selected = image(true);
    RefPtr<MenuItemSprite> item =
        MenuItemSprite::create(normal.get(), selected.get(), [this](MenuItem*) { playGame(); });
    item->setPosition(visible.width / 2, visible.height / 2 - PLAY_BUTTON_DROP);
    return item;
}

// Cubic Bernstein form: the four weights add up to 1, so t = 0 gives s and t = 1 gives p3, while
// p1 and p2 only pull the curve towards them. At t = 0.5 the weights are 0.125, 0.375, 0.375 and
// 0.125; for the F-14's fractions, taking s as P0, that is x = 0.275 + 0.24375 + 0.31875 - 0.025 =
// 0.8125 of the width.
Vec2 StartPage::bezier(Vec2 s, Vec2 p1, Vec2 p2, Vec2 p3, float t)
{
    float u = 1 - t;
    return s * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void StartPage::addPlane()
{
    if (nextPlane < 0 || nextPlane >= int(FLIGHTS.size())) return;
    const Flight& flight = FLIGHTS[size_t(nextPlane)];
    // Advanced before the aircraft is made, so a flight whose aircraft cannot be created is
    // skipped and the next call goes on to the following one.
    ++nextPlane;

    Size visible = Director::getInstance()->getVisibleSize();
    // Fractions outside 0 to 1 lie off the screen, which is how the flights enter and leave. On an
    // 800 by 480 area the F-14 runs from (1760, 288) to (-160, 52.8).
    auto onScreen = [&](Vec2 f) { return Vec2(f.x * visible.width, f.y * visible.height); };
    Vec2 p0 = onScreen(flight.p0), p1 = onScreen(flight.p1), p2 = onScreen(flight.p2),
         p3 = onScreen(flight.p3);

    GameObject::IncomingObjectData data;
    data.x = p0.x;
    data.y = p0.y;
    data.angle = START_ANGLE;
    data.planeId = flight.planeId;
    data.runwayId = -1;
    data.player = ENEMY;
    RefPtr<Airplane> plane = Airplane::createPlane(data);
    if (!plane) return;

    plane->timeReport = false;
    // The factors multiply the values the aircraft was created with, so differences between the
    // models remain.
    plane->speed *= SPEED_FACTOR;
    plane->forwardAngleSpring *= SPRING_FACTOR;
    plane->forwardAngleDamping *= DAMPING_FACTOR;

    // Any path already filed under this id goes first, so that the lookup two lines below finds
    // the new one.
    PathControl::Path::deletePathsWithObjectId(plane->objectId);
    PathControl::Path::create(-1, plane->objectId, PathControl::Point{0, 0}, 10, 10);
    PathControl::Path* path = PathControl::Path::findPathWithObjectId(plane->objectId);

    // The aircraft was made its own size behind P0 along its heading; the curve starts there.
    Vec2 start(p0.x - plane->rSize * std::cos(START_ANGLE), p0.y + plane->rSize * std::sin(START_ANGLE));
    for (int i = 0; i < CURVE_POINTS; ++i) {
        // The step is 1 / (CURVE_POINTS - 1): 40 * 0.025 = 1 reaches P3 with the last point.
        // Changing CURVE_POINTS alone would cut the curve short or run past its end.
        Vec2 point = bezier(start, p1, p2, p3, float(i) * 0.025f);
        Vec2 at = plane->getPosition();
        path->addInputPoint(PathControl::Point{point.x, point.y}, PathControl::Point{at.x, at.y});
    }

    planes.push_back(plane);
    planesLayer->addChild(plane.get());
}

// Each aircraft moves first with the direction it already has; the path then supplies the
// direction and angle for the next call. An aircraft whose path is missing, inactive or out of
// points keeps its last direction.
void StartPage::update(float dt)
{
    for (auto it = planes.rbegin(); it != planes.rend(); ++it) {
        Airplane* plane = it->get();
        plane->update(dt);
        PathControl::Path* path = PathControl::Path::findPathWithObjectId(plane->objectId);
        if (!path) continue;
        if (!path->getTouchActive() || path->getPointCount() == 0) continue;
        // Speed times elapsed time is the distance to advance along the path, so the pace does not
        // depend on the frame rate.
        PathControl::PathPosition position = path->updatePositionOnPath(dt * plane->speed);
        plane->direction = Vec2(position.dirX, position.dirY);
        // The path's angle has the opposite sign to the aircraft's, which is measured clockwise.
        plane->targetAngle = -position.angle;
    }
}

void StartPage::playGame()
{
    pressSound();
    SceneControl::gotoScene(SCENE_LEVEL_SELECTION);
}

void StartPage::continueGame()
{
    pressSound();
    // A kept game that no longer fits leaves the page as it is, its button gone.
    if (!GameResume::open() && continueItem) continueItem->setVisible(false);
}

void StartPage::stats()
{
    pressSound();
    SceneControl::gotoScene(SCENE_STATS);
}

void StartPage::achievements()
{
    pressSound();
    SceneControl::gotoScene(SCENE_ACHIEVEMENTS);
}

void StartPage::more()
{
    pressSound();
    SceneControl::gotoScene(SCENE_MORE);
}

// Despite its name this only goes to the exit scene; it does not end the app itself.
void StartPage::closeApp()
{
    pressSound();
    SceneControl::gotoScene(SCENE_EXIT);
}

// The keys go to the same scenes as the exit and more buttons but without the click sound.
void StartPage::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        SceneControl::gotoScene(SCENE_EXIT);
    else if (key == KeyCode::KEY_MENU)
        SceneControl::gotoScene(SCENE_MORE);
}

// The path list is static and shared, so paths left in it would outlast this page. The node
// pointers do not own their nodes and are cleared along with the children; `planes` still holds
// its aircraft until the page is destroyed.
void StartPage::onExit()
{
    PathControl::Path::clearPathList();
    removeAllChildren();
    menu = nullptr;
    planesLayer = nullptr;
    playItem = exitItem = statsItem = achievementsItem = moreItem = continueItem = nullptr;
    AppLayer::onExit();
}
