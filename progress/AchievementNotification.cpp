/*
 * Assembles the banner from a plate, a medal and two labels and runs it through its stay. start()
 * builds the parts, claims a row in the shared positions table and queues notificationTimeOut(),
 * which fades the parts out and queues notificationGone(). The row is given back through
 * releaseRow() on whichever way out comes first: the end of the stay, the scene's exit or
 * destruction.
 */
#include "progress/AchievementNotification.h"

#include "app/AppData.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "progress/AchievementPresentation.h"

using namespace engine;

RefPtr<AchievementNotification>
AchievementNotification::createAchievementNotification(const Achievements::Achievement& achievement)
{
    RefPtr<AchievementNotification> banner = createWith<AchievementNotification>();
    if (!banner || !banner->start(achievement)) return nullptr;
    return banner;
}

bool AchievementNotification::start(const Achievements::Achievement& achievement)
{
    const float scale = AppData::getInstance()->scale;
    achievementId = achievement.id;

    RefPtr<Sprite> plate = Sprite::createWithSpriteFrameName("achievement-notification-bg");
    RefPtr<Sprite> medal = Sprite::createWithSpriteFrameName(achievementIconFrame(achievement.id, true));
    if (!plate || !medal) return false;
    plate->setScale(scale);
    medal->setScale(scale);
    const Size plateSize = plate->getBoundingBox().size;
    const float iconWidth = medal->getBoundingBox().size.width;
    // For a 400 by 100 plate, a 60 wide medal and scale 1, the medal's centre lands at 25 + (60 -
    // 400) / 2 = -145. The text box is then 290 by 50 and textX is -145 + 30 + 20 = -95.
    medal->setPosition(ICON_INSET + (iconWidth - plateSize.width) / 2, 0);

    const Size textBox(plateSize.width - iconWidth - TEXT_MARGIN * scale,
                       plateSize.height - TEXT_MARGIN * scale);
    const float textX = medal->getPositionX() + iconWidth / 2 + TEXT_GAP;
    RefPtr<Label> titleLabel =
        createAchievementLabel(achievementTitleText(achievement.id), ACHIEVEMENT_TITLE_FONT_SIZE);
    RefPtr<Label> descriptionLabel = createAchievementLabel(achievementDescriptionText(achievement.id),
                                                            ACHIEVEMENT_DESCRIPTION_FONT_SIZE, textBox);
    if (!titleLabel || !descriptionLabel) return false;
    // Labels are anchored at the bottom left: the title grows up from the middle line, and the
    // description's box, placed its own height lower, ends at that line.
    titleLabel->setPosition(textX, 0);
    descriptionLabel->setPosition(textX, -textBox.height);

    for (Node* part : {static_cast<Node*>(plate.get()), static_cast<Node*>(medal.get()),
                       static_cast<Node*>(titleLabel.get()), static_cast<Node*>(descriptionLabel.get())}) {
        part->setOpacity(0);
        addChild(part);
        part->runAction(FadeIn::create(FADE_SECONDS));
    }
    background = plate.get();
    icon = medal.get();
    title = titleLabel.get();
    description = descriptionLabel.get();

    // A row is claimed only now, after the last early return, so a failed build leaves the table
    // untouched.
    slot = 0;
    holdsRow = false;
    for (int row = 0; row < ROWS; ++row) {
        if (!positions[size_t(row)]) {
            slot = row;
            positions[size_t(row)] = true;
            holdsRow = true;
            break;
        }
    }
    // Row 2 with a 100 high plate is centred at y = 250.
    setPosition(Director::getInstance()->getVisibleSize().width / 2, (float(slot) + 0.5f) * plateSize.height);

    runAction(Sequence::create({DelayTime::create(FADE_SECONDS + SHOW_SECONDS),
                                CallFunc::create([this] { notificationTimeOut(); })}));
    return true;
}

void AchievementNotification::notificationTimeOut()
{
    for (Node* part : {static_cast<Node*>(background), static_cast<Node*>(icon), static_cast<Node*>(title),
                       static_cast<Node*>(description)})
        part->runAction(FadeOut::create(FADE_SECONDS));
    runAction(Sequence::create(
        {DelayTime::create(FADE_SECONDS), CallFunc::create([this] { notificationGone(); })}));
}

void AchievementNotification::notificationGone()
{
    // The row goes first, since removeFromParent() may drop the last reference to this banner.
    releaseRow();
    removeFromParent();
}

void AchievementNotification::onExit()
{
    // A scene that leaves the stage takes its banners along before their time is up.
    releaseRow();
    Sprite::onExit();
}

AchievementNotification::~AchievementNotification()
{
    // Made but never shown (no scene took it): the row is free again.
    releaseRow();
}

// Clearing holdsRow makes a second call do nothing: by then another banner may have taken the row,
// and its mark must stay.
void AchievementNotification::releaseRow()
{
    if (!holdsRow) return;
    positions[size_t(slot)] = false;
    holdsRow = false;
}
