/*
 * Dims the playfield, lays two captioned pictures over it and waits for a finger to lift. setup()
 * builds the node tree and registers the touch listener; dimmer and panel are plain pointers that
 * stay valid because both nodes are children of the overlay. The lifted finger leads to
 * exitTutorial(), which starts the game, drops the listener and runs two actions of equal length.
 * The callback that closes the panel's action calls removeTutorial(), so the stored flag changes
 * only after the slide.
 */
#include "interface/FirstTimeTutorial.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/InterfaceUtils.h"
#include "app/StoredKeys.h"
#include "app/TextKeys.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/render/Label.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "interface/GameSession.h"
#include "interface/OverlayParts.h"

using engine::RefPtr;

bool FirstTimeTutorial::isDue()
{
    return StoredKeys::SHOW_FIRST_TIME_TUTORIAL.get();
}

RefPtr<FirstTimeTutorial> FirstTimeTutorial::createFirstTimeTutorial()
{
    RefPtr<FirstTimeTutorial> tutorial = createWith<FirstTimeTutorial>();
    if (!tutorial) return nullptr;
    tutorial->setup();
    return tutorial;
}

void FirstTimeTutorial::setup()
{
    AppLanguage* texts = AppLanguage::getInstance();

    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>&, engine::Event*) {
        exitTutorial();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);

    RefPtr<engine::ColorLayer> shade = engine::ColorLayer::create(DIMMER_COLOR);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    RefPtr<engine::Node> holder = engine::Node::create();
    // Everything in the holder is placed from this point, 20 units below the middle of the visible
    // area. The title at 170 therefore ends up 150 above the middle, and the start line at -225
    // ends up 245 below it.
    holder->setPosition(visible.width / 2, visible.height / 2 - 20);

    // The two cards side by side: how to draw a path, and which end of a runway and which pad
    // take an aircraft. Each has its caption under it; one line under both starts the game.
    const char* pictures[] = {PICTURE_FILE, LANDING_PICTURE_FILE};
    const Text::Key captions[] = {Text::FirstTimeTutorial::COPY, Text::FirstTimeTutorial::LANDING};
    for (int card = 0; card < 2; ++card) {
        // Card 0 goes to -236 and card 1 to +236. A 520-wide card at 0.85 is 442 wide, so the
        // cards span -457 to -15 and 15 to 457, which fits a 960-wide view with a gap of 30.
        float x = (card == 0 ? -1 : 1) * CARD_OFFSET;
        // A picture that cannot be created is left out; its caption still appears.
        if (RefPtr<engine::Sprite> picture = engine::Sprite::create(pictures[card])) {
            picture->setScale(AppData::getInstance()->scale * CARD_SCALE);
            picture->setPosition(x, 0);
            holder->addChild(picture);
        }
        RefPtr<engine::Label> caption = OverlayParts::outlinedLabel(texts->getString(captions[card]), 21, 1);
        // Anchored at the top centre, so a caption of several lines grows downwards and not up
        // into its picture.
        caption->setAnchorPoint({0.5f, 1});
        caption->enableShadow(InterfaceUtils::SHADOW_COLOR, InterfaceUtils::SHADOW_OFFSET, 0);
        caption->setPosition(x, -122);
        holder->addChild(caption);
    }

    RefPtr<engine::Label> title =
        OverlayParts::outlinedLabel(texts->getString(Text::FirstTimeTutorial::PLAY), 70, 2);
    title->setPosition(0, 170);
    holder->addChild(title);

    RefPtr<engine::Label> start =
        OverlayParts::outlinedLabel(texts->getString(Text::FirstTimeTutorial::START), 25, 1);
    start->enableShadow(InterfaceUtils::SHADOW_COLOR, InterfaceUtils::SHADOW_OFFSET, 0);
    start->setPosition(0, -225);
    holder->addChild(start);

    // The shade goes in before the holder, so that it is drawn under the cards and texts.
    addChild(shade);
    addChild(holder);
    dimmer = shade.get();
    panel = holder.get();
}

void FirstTimeTutorial::exitTutorial()
{
    // Only the first lifted finger counts; the listener is gone after it.
    if (!touchListener) return;
    if (GameSession* game = GameSession::running()) game->setupGame();
    // Unregister first, then clear: the call needs the pointer. The cleared pointer also marks the
    // exit as begun, so a second call returns at the check above and cannot set the game up again.
    getEventDispatcher()->removeEventListener(touchListener.get());
    touchListener = nullptr;

    float width = engine::Director::getInstance()->getVisibleSize().width;
    dimmer->runAction(engine::FadeOut::create(EXIT_SECONDS));
    // The move is relative. On a 960-wide view the panel starts at 480 and moves by 1440 to 1920,
    // where even its left card, reaching 457 to the left, is past the edge.
    panel->runAction(engine::Sequence::create({engine::EaseBackInOut::create(engine::MoveBy::create(
                                                   EXIT_SECONDS, {panel->getPositionX() + width, 0})),
                                               engine::CallFunc::create([this] { removeTutorial(); })}));
}

void FirstTimeTutorial::removeTutorial()
{
    StoredKeys::SHOW_FIRST_TIME_TUTORIAL.set(false);
    // Last, because it can release the final reference to this overlay; no member may be used
    // after it.
    removeFromParent();
}
