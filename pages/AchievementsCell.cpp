#include "pages/AchievementsCell.h"

#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "engine/render/Label.h"
#include "progress/AchievementPresentation.h"

using namespace engine;

RefPtr<AchievementsCell> AchievementsCell::createAchievementsCell(const Data& data)
{
    RefPtr<AchievementsCell> cell = createWith<AchievementsCell>();
    if (!cell || !cell->start(data)) return nullptr;
    return cell;
}

bool AchievementsCell::start(const Data& data)
{
    const float scale = AppData::getInstance()->scale;
    id = data.id;
    earned = StoredKeys::achievement(id).get();

    RefPtr<Sprite> plate =
        Sprite::createWithSpriteFrameName(earned ? "achievement-done-bg" : "achievement-undone-bg");
    RefPtr<Sprite> medal = Sprite::createWithSpriteFrameName(achievementIconFrame(id, earned));
    if (!plate || !medal) return false;
    plate->setScale(scale);
    medal->setScale(scale);
    const Size plateSize = plate->getBoundingBox().size;
    const float iconWidth = medal->getBoundingBox().size.width;
    medal->setPosition(ICON_INSET + (iconWidth - plateSize.width) / 2, ICON_RAISE);

    // The box leaves the medal's unscaled width, as the rows were laid out at scale 1.
    const Size textBox(plateSize.width - medal->getContentSize().width - TEXT_MARGIN * scale,
                       plateSize.height - TEXT_MARGIN * scale);
    const float textX = medal->getPositionX() + iconWidth / 2 + TEXT_GAP;
    RefPtr<Label> titleLabel = createAchievementLabel(achievementTitleText(id), ACHIEVEMENT_TITLE_FONT_SIZE);
    RefPtr<Label> descriptionLabel =
        createAchievementLabel(achievementDescriptionText(id), ACHIEVEMENT_DESCRIPTION_FONT_SIZE, textBox);
    if (!titleLabel || !descriptionLabel) return false;
    titleLabel->setPosition(textX, TEXT_RAISE);
    descriptionLabel->setPosition(textX, TEXT_RAISE - textBox.height);
    if (!earned) {
        titleLabel->setOpacity(UNEARNED_TEXT_OPACITY);
        descriptionLabel->setOpacity(UNEARNED_TEXT_OPACITY);
    }

    addChild(plate.get());
    addChild(medal.get());
    addChild(titleLabel.get());
    addChild(descriptionLabel.get());
    background = plate.get();
    icon = medal.get();
    title = titleLabel.get();
    description = descriptionLabel.get();
    return true;
}
