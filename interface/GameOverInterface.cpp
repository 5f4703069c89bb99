/*
 * Builds the game-over panel in one pass and passes its button presses on to the running
 * GameSession. start() places the panel, adds the heading and the menu, then asks the game for its
 * results, takes the line heights from layoutFor() and finishes by telling Achievements. The
 * button handlers look the game up again when pressed instead of keeping a pointer from the build.
 * The label and item members are plain pointers, kept valid by the children they point to.
 */
#include "interface/GameOverInterface.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/AppSound.h"
#include "app/FormatString.h"
#include "app/InterfaceUtils.h"
#include "app/SoundNames.h"
#include "app/TextKeys.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "interface/GameSession.h"
#include "interface/OverlayParts.h"
#include "progress/Achievements.h"
#include "progress/GameStatistics.h"

#include <cmath>
#include <optional>

using engine::RefPtr;

namespace {

std::string text(const Text::Key& key)
{
    return AppLanguage::getInstance()->getString(key);
}

// The replay button's face: the pill at the asset scale with the word over it, darkened
// while pressed.
RefPtr<engine::Node> replayFace(bool pressed)
{
    RefPtr<engine::Sprite> picture =
        engine::Sprite::createWithSpriteFrameName(GameOverInterface::REPLAY_FRAME);
    if (!picture) return nullptr;
    float scale = AppData::getInstance()->scale;
    picture->setScale(scale);
    if (pressed) picture->setColor({170, 170, 170});
    // The content size is the unscaled one, so it is multiplied here. The face node itself stays
    // at scale 1, which keeps the asset scale off the label added to it.
    engine::Size size = picture->getContentSize() * scale;
    engine::Vec2 middle(size.width / 2, size.height / 2);
    RefPtr<engine::Node> face = engine::Node::create();
    face->setContentSize(size);
    picture->setPosition(middle);
    face->addChild(picture);

    RefPtr<engine::Label> label =
        InterfaceUtils::getLabel(text(Text::GameInterface::INSTANT_REPLAY),
                                 int(GameOverInterface::REPLAY_FONT_SIZE), InterfaceUtils::TEXT_COLOR);
    label->enableShadow(InterfaceUtils::SHADOW_COLOR, {2, -2}, 0);
    label->setAnchorPoint({0.5f, 0.5f});
    // On the middle of the pill's face, which sits above the picture's middle (the bevel and
    // the shadow are below it).
    label->setPosition(middle.x + GameOverInterface::REPLAY_TEXT_OFFSET,
                       middle.y + size.height * InterfaceUtils::FRAMED_FACE_RAISE);
    face->addChild(label);
    return face;
}

RefPtr<engine::MenuItemSprite> replayButton(engine::MenuItem::Callback handler)
{
    RefPtr<engine::Node> normal = replayFace(false);
    RefPtr<engine::Node> pressed = replayFace(true);
    // The button needs both faces; with either picture missing there is no replay button.
    if (!normal || !pressed) return nullptr;
    return engine::MenuItemSprite::create(normal.get(), pressed.get(), std::move(handler));
}

} // namespace

// Gives the height of each result line. With a record and no extra line, the record stands at 35
// and the landed line at -45; the 0 for the extra line is a filler that start() does not use.
GameOverInterface::Layout GameOverInterface::layoutFor(bool newRecord, bool hasExtra)
{
    if (newRecord) return hasExtra ? Layout{55, 0, -55} : Layout{35, -45, 0};
    return hasExtra ? Layout{0, 40, -40} : Layout{0, 0, 0};
}

RefPtr<GameOverInterface> GameOverInterface::createGameOverInterface()
{
    RefPtr<GameOverInterface> overlay = createWith<GameOverInterface>();
    if (!overlay) return nullptr;
    overlay->start();
    return overlay;
}

// Compares the crash with the two possible panel centres and takes the farther one. For a visible
// area of 1000 x 600 and a panel of 576 x 360, the centres are x = 300 and x = 700; a crash at x =
// 200 is 100 and 500 away, so the panel goes to (700, 300). A tie goes to the left.
engine::Vec2 GameOverInterface::centreBeside(engine::Vec2 crash, engine::Size visible, engine::Size panel)
{
    float left = MARGIN + panel.width / 2;
    float right = visible.width - MARGIN - panel.width / 2;
    float x = std::fabs(crash.x - left) >= std::fabs(crash.x - right) ? left : right;
    return {x, visible.height / 2};
}

void GameOverInterface::start()
{
    setPosition(OverlayParts::screenCentre());
    RefPtr<engine::Sprite> background = OverlayParts::panel();
    if (background) addChild(background);
    GameSession* session = GameSession::running();
    // An empty optional stands for both cases, no running game and no collision, and leaves the
    // panel centred at full size.
    if (std::optional<engine::Vec2> crash = session ? session->getCrashPoint() : std::nullopt) {
        setScale(CRASH_SCALE);
        // The bounding box includes the background's own scale but not the one just set on the
        // overlay, its parent, so CRASH_SCALE is applied below. The fixed size stands in when
        // there is no background.
        engine::Size panel = background ? background->getBoundingBox().size : engine::Size(800, 500);
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        setPosition(centreBeside(*crash, visible, panel * CRASH_SCALE));
    }

    RefPtr<engine::Label> title =
        OverlayParts::outlinedLabel(text(Text::GameInterface::GAME_OVER), TITLE_FONT_SIZE, 2);
    title->setPosition(0, 130);
    addChild(title);

    // The temporary label reference lives until the whole statement ends, so the raw pointer from
    // get() holds during the call.
    RefPtr<engine::MenuItemLabel> menuItem = OverlayParts::choice(
        OverlayParts::outlinedLabel(text(Text::GameInterface::MENU), CHOICE_FONT_SIZE, 1).get(),
        [this](engine::MenuItem*) { menuPress(); });
    menuItem->setPosition(-200, 0);
    RefPtr<engine::MenuItemLabel> retryItem = OverlayParts::choice(
        OverlayParts::outlinedLabel(text(Text::GameInterface::RETRY), CHOICE_FONT_SIZE, 1).get(),
        [this](engine::MenuItem*) { retryPress(); });
    retryItem->setPosition(180, 0);
    RefPtr<engine::Menu> menu = engine::Menu::create({menuItem.get(), retryItem.get()});
    menu->setPosition(0, -140);
    addChild(menu);

    GameSession* game = GameSession::running();
    if (game && game->canShowInstantReplay()) {
        if (RefPtr<engine::MenuItemSprite> replay =
                replayButton([this](engine::MenuItem*) { instantReplayPress(); })) {
            // Items are placed relative to the menu, so y = 0 puts this one in the row of the two
            // choices at x = -200 and 180.
            replay->setPosition(REPLAY_X, 0);
            menu->addItem(replay.get());
            replayItem = replay.get();
        }
    }
    // An overlay with no game to report on shows its heading and choices only.
    if (!game) return;
    // In this order: the record is stored before the mode is asked for its extra line.
    bool newRecord = game->displayNewRecordMessage();
    bool hasExtra = game->displayExtraInformationOnGameOver();
    Layout layout = layoutFor(newRecord, hasExtra);

    // addChild() is what keeps the label alive once the local reference ends, so the returned
    // pointer depends on it.
    auto resultLine = [this](const std::string& line, float y) {
        RefPtr<engine::Label> label = OverlayParts::outlinedLabel(line, RESULT_FONT_SIZE, 1);
        label->setPosition(0, y);
        addChild(label);
        return label.get();
    };
    if (newRecord) {
        std::string record = text(Text::GameInterface::GAME_OVER_NEW_RECORD);
        recordMarksLabel =
            resultLine(formatString("%s %s %s", RECORD_MARKS, record, RECORD_MARKS), layout.recordY);
        recordMarksLabel->setTextColor({RECORD_COLOR.r, RECORD_COLOR.g, RECORD_COLOR.b, 255});
        // Added after the marked line at the same height, so that the plain text comes out on top
        // of it.
        recordLabel = resultLine(record, layout.recordY);
    }
    GameStatistics* statistics = game->getStatistics();
    long landed = statistics ? statistics->getPlanesLanded() : 0;
    landedLabel =
        resultLine(formatString(text(Text::GameInterface::GAME_OVER_LANDED), landed), layout.landedY);
    if (hasExtra) extraLabel = resultLine(game->getExtraCounter(), layout.extraY);

    // Reached once per run of start(), and only with a running game. start() must therefore run
    // once per overlay: a second run would report the game again and add the children twice.
    Achievements::getInstance()->gameOver();
}

void GameOverInterface::retryPress()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    // Taken before removeFromParent(), which may release the last other reference while this
    // handler is still running.
    RefPtr<GameOverInterface> self(this);
    removeFromParent();
    if (GameSession* game = GameSession::running()) game->retryGame();
}

void GameOverInterface::instantReplayPress()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    // The game may take the overlay off its parent during the call; this reference keeps it alive
    // until the handler returns.
    RefPtr<GameOverInterface> self(this);
    if (GameSession* game = GameSession::running()) game->showInstantReplay(this);
}

void GameOverInterface::menuPress()
{
    AppSound::getInstance()->playSound(Sound::BTN_PRESS);
    // Unlike a retry, this leaves the overlay on its parent while the game fades out.
    if (GameSession* game = GameSession::running()) game->leaveGame();
}
