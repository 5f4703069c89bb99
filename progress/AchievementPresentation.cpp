/*
 * Turns an achievement's id into its frame name and localised texts, and makes labels in one
 * shared style; nothing is stored between calls.
 */
#include "progress/AchievementPresentation.h"

#include "app/AppLanguage.h"
#include "app/InterfaceUtils.h"
#include "app/TextKeys.h"
#include "engine/render/Label.h"

namespace {

constexpr engine::Color4B OUTLINE_COLOR{0, 0, 0, 124};
constexpr float OUTLINE_WIDTH = 1;
constexpr engine::Color4B SHADOW_COLOR{0, 0, 0, 255};
constexpr engine::Size SHADOW_OFFSET{2, -1};

} // namespace

std::string achievementIconFrame(const std::string& id, bool earned)
{
    return (earned ? "achievement-" : "achievement-bw-") + id;
}

std::string achievementTitleText(const std::string& id)
{
    return AppLanguage::getInstance()->getString(Text::Achievements::TITLE, id);
}

std::string achievementDescriptionText(const std::string& id)
{
    return AppLanguage::getInstance()->getString(Text::Achievements::DESCRIPTION, id);
}

engine::RefPtr<engine::Label> createAchievementLabel(const std::string& text, float fontSize,
                                                     engine::Size textBox)
{
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithTTF(text, InterfaceUtils::FONT, fontSize, textBox,
                                     engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // Styling needs a label, so a failed creation returns here and the caller must test for null.
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(OUTLINE_COLOR, OUTLINE_WIDTH);
    label->enableShadow(SHADOW_COLOR, SHADOW_OFFSET);
    // The bottom-left anchor lets callers place a label by its corner, whatever the length of the
    // text.
    label->setAnchorPoint({0, 0});
    return label;
}
