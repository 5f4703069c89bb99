/*
 * Draws one level of the selection strip as a sprite without a picture of its own, building all
 * its pieces once in init() from the level's record. Card, picture, name and record line are
 * placed alike for both kinds of level, then data.active decides which extra pieces follow. The
 * record line comes from the stored high score through scoreText(), which takes its wording from
 * scoreFormatKey().
 */
#include "pages/LevelSelectionIcon.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/InterfaceUtils.h"
#include "app/TextKeys.h"
#include "engine/render/Label.h"
#include "interface/GameScore.h"
#include "pages/PageSprite.h"

#include <numeric>

using namespace engine;

namespace {

// The icon's text style: white (unless told otherwise) with a thin outline and a shadow
// cast to the lower right.
RefPtr<Label> iconLabel(const std::string& text, int fontSize, Color4B colour = InterfaceUtils::TEXT_COLOR)
{
    RefPtr<Label> label = InterfaceUtils::getLabel(text, fontSize, colour);
    label->enableOutline(InterfaceUtils::OUTLINE_COLOR, 1);
    label->enableShadow(Color4B::BLACK, Size(2, -1));
    return label;
}

std::string pageText(const std::string& key)
{
    return AppLanguage::getInstance()->getString(LevelSelectionIcon::TEXT_SECTION, key);
}

} // namespace

RefPtr<LevelSelectionIcon> LevelSelectionIcon::createLevelSelectionIcon(const Data& data)
{
    return createWith<LevelSelectionIcon>(data);
}

const char* LevelSelectionIcon::scoreFormatKey(Level level)
{
    // Whatever key is returned, its format is filled with the same three numbers by scoreText(). A
    // level without a case of its own falls to the general wording.
    switch (level) {
    case 6:
        return Text::LevelSelection::TOP_SCORE_COMBAT.key;
    case 9:
        return Text::LevelSelection::TOP_SCORE_ALIEN_MOTHERSHIP.key;
    case 3:
        return Text::LevelSelection::TOP_SCORE_AIR_TANKERS.key;
    default:
        return Text::LevelSelection::TOP_SCORE.key;
    }
}

std::string LevelSelectionIcon::scoreText(const Data& data)
{
    // The score is looked up by levelNumber, but the format below is chosen by level, so the two
    // fields must not be swapped.
    std::vector<long> record = GameScore::getHighScoreForLevel(data.levelNumber);
    // The record always has three fields when the game wrote it; a shorter one counts the
    // missing fields as 0, and anything beyond the third is not shown.
    record.resize(3, 0);
    // The sum decides whether there is a line: 0,2,0 adds up to 2 and is shown. A record that came
    // back empty was padded to three zeros above, so it ends here too.
    if (std::accumulate(record.begin(), record.end(), 0L) == 0) return "";
    return formatString(pageText(scoreFormatKey(data.level)), record[0], record[1], record[2]);
}

bool LevelSelectionIcon::init()
{
    if (!Sprite::init()) return false;
    float scale = AppData::getInstance()->scale;

    RefPtr<Sprite> card = pageSprite(BG_SHEET, data.active ? "level-selection-bg" : "level-selection-bg-bw");
    card->setScale(scale);
    card->setPosition(0, BASE);

    // The folder name serves twice, as the end of this frame's name and as the key of the
    // localised name below, so a new level needs both.
    RefPtr<Sprite> image = pageSprite(SHEET, "level-selection-" + data.folder);
    image->setScale(scale);
    image->setPosition(0, BASE + 25);

    RefPtr<Label> name =
        iconLabel(AppLanguage::getInstance()->getString(Text::LevelSelection::LEVEL_NAME, data.folder), 25);
    // Centred on the card's ribbon, as the record line under it.
    name->setPosition(0, BASE - 145);

    std::string score = scoreText(data);
    if (!score.empty()) {
        RefPtr<Label> line = iconLabel(score, 18);
        line->setPosition(0, BASE - 185);
        addChild(line.get());
        scoreLabel = line.get();
    }
    addChild(card.get());
    addChild(image.get());
    addChild(name.get());
    frame = card.get();
    picture = image.get();
    nameLabel = name.get();

    if (data.active) {
        RefPtr<Label> difficulty = iconLabel(
            AppLanguage::getInstance()->getString(Text::LevelSelection::DIFFICULTY), 18, DIFFICULTY_COLOR);
        difficulty->setAnchorPoint({0, 0.5f});
        difficulty->setPosition(-150, BASE - 20);
        addChild(difficulty.get());
        difficultyLabel = difficulty.get();

        // x is the centre of the next star and grows by the scaled width, so the stars stand edge
        // to edge: with a width of 30 they are at -140, -110 and -80. A difficulty of 0 draws
        // none.
        float x = -140;
        for (int i = 0; i < data.difficulty; ++i) {
            RefPtr<Sprite> star = pageSprite(MESSAGE_SHEET, "star");
            star->setScale(scale);
            star->setPosition(x, BASE - 55);
            x += star->getBoundingBox().size.width;
            addChild(star.get());
            stars.push_back(star.get());
        }
    } else {
        RefPtr<Sprite> clockSprite = pageSprite(SHEET, "level-selection-clock");
        clockSprite->setScale(scale);
        clockSprite->setPosition(-10, 30);
        addChild(clockSprite.get());
        clock = clockSprite.get();

        RefPtr<Sprite> tag = pageSprite(SHEET, "level-selection-coming-soon");
        tag->setScale(scale);
        tag->setPosition(132, 100);
        addChild(tag.get());
        comingSoon = tag.get();

        // Only the picture is changed here, as the card is already grey through the frame chosen
        // at the top.
        picture->setColor(INACTIVE_PICTURE_COLOR);
        picture->setOpacity(INACTIVE_PICTURE_OPACITY);
    }
    return true;
}
