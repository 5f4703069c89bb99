/*
 * Shows a main line and an extra line of counters, and reads and writes records as comma-separated
 * text. setup() settles the level, type, formats, position and labels, then reset() fills the
 * counters. After that, setLandedPlanes() and setExtras() change their part of the counters and
 * call updateContent(), which formats both labels. The static record functions need no display and
 * work directly on a stored key.
 */
#include "interface/GameScore.h"

#include "app/AppData.h"
#include "app/AppLanguage.h"
#include "app/FormatString.h"
#include "app/InterfaceUtils.h"
#include "app/StoredKeys.h"
#include "app/TextKeys.h"
#include "data/LevelCatalogue.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "interface/GameSession.h"

#include <algorithm>
#include <cstdlib>

using engine::RefPtr;

namespace {

RefPtr<engine::Label> scoreLabel(const std::string& text, float size, engine::Vec2 anchor,
                                 engine::TextHAlignment alignment)
{
    RefPtr<engine::Label> label = engine::Label::createWithTTF(text, InterfaceUtils::FONT, size);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B::BLACK, 2);
    label->setHorizontalAlignment(alignment);
    return label;
}

} // namespace

// Cuts the text at each separator. "12,3," gives 12 and 3, because after the second field `start`
// equals the size and the loop ends; ",5" gives 0 and 5. Empty text adds nothing.
void split(const std::string& text, char separator, std::vector<long>& out)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        out.push_back(std::strtol(text.substr(start, end - start).c_str(), nullptr, 10));
        start = end + 1;
    }
}

RefPtr<GameScore> GameScore::createGameScore(Type type)
{
    RefPtr<GameScore> score = createWith<GameScore>();
    if (!score) return nullptr;
    // The margin has to be set before setup(), where placeInView() reads it.
    score->margin = {MARGIN, MARGIN};
    score->counters.clear();
    score->setup(type);
    return score;
}

void GameScore::setup(Type kind)
{
    GameSession* game = GameSession::running();
    levelNumber = game ? game->getLevelNumber() : 0;
    level = LevelCatalogue::levelForNumber(levelNumber);

    // Stored before the calls below, since setupTextFormat() and placeInView() choose by the
    // member.
    type = kind;
    engine::Vec2 anchor(0, 0);
    engine::TextHAlignment alignment = engine::TextHAlignment::LEFT;
    // The node and both labels share this anchor, so text grows away from the corner: rightwards
    // and down at the left, leftwards and down at the right.
    if (type == CURRENT_SCORE) {
        anchor = {0, 1};
    } else if (type == TOP_SCORE) {
        anchor = {1, 1};
        alignment = engine::TextHAlignment::RIGHT;
    }
    setupTextFormat();
    setAnchorPoint(anchor);
    placeInView();

    RefPtr<engine::Label> main = scoreLabel(" ", MAIN_FONT_SIZE, anchor, alignment);
    RefPtr<engine::Label> extra = scoreLabel("", EXTRA_FONT_SIZE, anchor, alignment);
    if (main && extra) {
        // The offset is measured once, while the main label holds a single space, and is negative
        // because y points up. Later texts do not move the extra line.
        extra->setPosition(0, -main->getBoundingBox().size.height);
        addChild(main);
        addChild(extra);
        // Both pointers are set together or not at all, which is why updateContent() tests just
        // one of them.
        mainLabel = main.get();
        extraLabel = extra.get();
    }
    reset();
}

void GameScore::placeInView()
{
    const engine::Rect view = engine::Director::getInstance()->getViewRect();
    float x = 0;
    if (type == CURRENT_SCORE)
        x = view.getMinX() + margin.width;
    else if (type == TOP_SCORE)
        x = view.getMaxX() - margin.width;
    // For a view from (0, 0) to (1000, 600) and margins of 20, the current score hangs at (20,
    // 580) and the top score at (980, 580).
    setPosition(x, view.getMaxY() - margin.height);
}

void GameScore::setupTextFormat()
{
    AppLanguage* texts = AppLanguage::getInstance();
    const Text::Key* extraKey = nullptr;
    if (type == CURRENT_SCORE) {
        mainFormat = texts->getString(Text::GameScore::PLANES_LANDED);
        // The choice goes by the catalogue's level, not by the level number. Levels other than 3,
        // 6 and 9 get no key, so the extra format becomes empty and the second line stays blank.
        extraKey = level == 6   ? &Text::GameScore::COMBAT
                   : level == 9 ? &Text::GameScore::ALIEN_MOTHERSHIP
                   : level == 3 ? &Text::GameScore::FIRES_DOWN
                                : nullptr;
    } else if (type == TOP_SCORE) {
        mainFormat = texts->getString(Text::GameScore::TOP_SCORE);
        extraKey = level == 6   ? &Text::GameScore::COMBAT_RECORD
                   : level == 9 ? &Text::GameScore::ALIEN_MOTHERSHIP_RECORD
                   : level == 3 ? &Text::GameScore::FIRES_DOWN_RECORD
                                : nullptr;
    } else {
        return;
    }
    extraFormat = extraKey ? texts->getString(*extraKey) : "";
}

void GameScore::reset()
{
    counters.assign(3, 0);
    if (type == TOP_SCORE) {
        GameSession* session = GameSession::running();
        // The running game's own key counts only while that game plays the level this display was
        // set up for; otherwise the level's plain high score is read.
        std::vector<long> stored = session && session->getLevelNumber() == levelNumber
                                       ? getRecord(session->recordKey())
                                       : getHighScoreForLevel(levelNumber);
        // The stored text may have fewer or more than three fields: missing ones stay 0 and
        // further ones are ignored.
        for (size_t i = 0; i < 3 && i < stored.size(); ++i)
            counters[i] = stored[i];
    }
    updateContent();
}

void GameScore::setLandedPlanes(long n)
{
    // Resizing keeps existing values, so {4, 1, 2} with n = 5 becomes {5, 1, 2}.
    counters.resize(3, 0);
    counters[0] = n;
    updateContent();
}

void GameScore::setExtras(long a, long b)
{
    counters.resize(3, 0);
    counters[1] = a;
    counters[2] = b;
    updateContent();
}

void GameScore::updateContent()
{
    if (!mainLabel || counters.size() < 3) return;
    // The stored counters are 32-bit: that is what the formats' integer conversions print.
    mainLabel->setString(formatString(mainFormat, int(counters[0])));
    extraLabel->setString(
        extraFormat.empty() ? std::string() : formatString(extraFormat, int(counters[1]), int(counters[2])));
}

void GameScore::setVisibility(bool visible)
{
    uint8_t opacity = visible ? 255 : DIMMED_OPACITY;
    if (mainLabel) mainLabel->setOpacity(opacity);
    if (extraLabel) extraLabel->setOpacity(opacity);
}

std::vector<long> GameScore::getHighScoreForLevel(int levelNumber)
{
    // The result has as many fields as the stored text, possibly none, so check its size before
    // indexing.
    return getRecord(StoredKeys::highScore(levelNumber));
}

void GameScore::setHighScoreForLevel(int levelNumber, long landed, long extra1, long extra2)
{
    mergeRecord(StoredKeys::highScore(levelNumber), landed, extra1, extra2);
}

std::vector<long> GameScore::getRecord(const TextKey& key)
{
    std::vector<long> result;
    split(key.get(), ',', result);
    return result;
}

void GameScore::mergeRecord(const TextKey& key, long landed, long extra1, long extra2)
{
    std::vector<long> stored = getRecord(key);
    // Fields the stored text lacks count as 0; surplus ones are dropped.
    stored.resize(3, 0);
    // The fields are compared separately, so a record can combine several games: stored "12,3" and
    // a result of 10, 5, 1 give "12,5,1".
    long merged[3] = {std::max(stored[0], landed), std::max(stored[1], extra1), std::max(stored[2], extra2)};
    key.set(std::to_string(merged[0]) + "," + std::to_string(merged[1]) + "," + std::to_string(merged[2]));
}
