/*
 * Builds one row in a single pass: the earned flag picks the frames and the text opacity, then
 * plate, medal and labels are laid out around the plate's middle and attached only once all of
 * them exist. The bar comes last, because it starts at the text's left edge and needs the plate
 * size and text position worked out before it. The cell keeps plain pointers to these pieces,
 * which stay valid because they are its children.
 */
#include "pages/AchievementsCell.h"

#include "app/AppData.h"
#include "app/StoredKeys.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Label.h"
#include "progress/AchievementPresentation.h"

#include <algorithm>
#include <string>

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
    // Positions count from the plate's middle. A plate 600 wide and a medal 100 wide give x = 25 +
    // (100 - 600) / 2 = -225, so the medal's left edge is at -275, 25 inside the plate's at -300.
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
    // The target test also guards the bar's arithmetic, which clamps against the target and
    // divides by it.
    if (!earned && data.target > 0) addProgressBar(data, plateSize, textX);
    return true;
}

void AchievementsCell::addProgressBar(const Data& data, Size plateSize, float left)
{
    const float scale = AppData::getInstance()->scale;
    // A figure past its threshold counts as full: 150 of 100 shows "100 / 100" and a share of 1.
    const long reached = std::clamp(data.progress, 0L, data.target);
    progressShare = float(reached) / float(data.target);

    RefPtr<Label> figures =
        createAchievementLabel(std::to_string(reached) + " / " + std::to_string(data.target), BAR_FONT_SIZE);
    const float right = plateSize.width / 2 - TEXT_MARGIN * scale;
    const float y = -plateSize.height / 2 + BAR_RAISE * scale;
    float barRight = right;
    if (figures) {
        figures->setAnchorPoint({1, 0.5f});
        figures->setPosition(right, y + BAR_HEIGHT * scale / 2);
        // The track gives way to the figures. At scale 1, with the right end at 250 and figures 80
        // wide, it stops at 250 - 80 - 10 = 160; without figures it runs on to 250.
        barRight = right - figures->getContentSize().width - TEXT_GAP * scale / 2;
    }
    RefPtr<DrawNode> bar = DrawNode::create();
    const float height = BAR_HEIGHT * scale;
    bar->drawSolidRect({left, y}, {barRight, y + height}, BAR_TRACK_COLOR);
    if (progressShare > 0)
        bar->drawSolidRect({left, y}, {left + (barRight - left) * progressShare, y + height}, BAR_FILL_COLOR);
    addChild(bar.get());
    progressBar = bar.get();
    if (figures) {
        addChild(figures.get());
        progressText = figures.get();
    }
}
