/*
 * Picks a landing text from a list shared by all labels and plays it as a self-ending animation.
 * The list has to be set before a label is created, because start chooses the text at once; later
 * changes do not reach labels already showing.
 */
#include "objects/LandingLabel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/io/Files.h"

using engine::RefPtr;

void LandingLabel::setLandingLabels(std::vector<std::string> labels)
{
    LANDING_LABELS = std::move(labels);
}

RefPtr<LandingLabel> LandingLabel::createLandingLabel(engine::Vec2 position)
{
    RefPtr<LandingLabel> label(new LandingLabel());
    if (!label->init()) return nullptr;
    label->start();
    label->setPosition(position);
    return label;
}

void LandingLabel::start()
{
    // Drawn even without texts, so the random sequence does not depend on them.
    uint32_t draw = engine::Random::next32();
    if (!LANDING_LABELS.empty() && engine::Files::getInstance().exists(FONT_FILE)) {
        const std::string& text = LANDING_LABELS[draw % LANDING_LABELS.size()];
        if (setTTFConfig({FONT_FILE, FONT_SIZE, 0})) {
            setDimensions(0, 0);
            setString(text);
        }
    }
    setScale(START_SCALE);
    // The three branches run side by side for the same DURATION; removal follows the scaling in
    // its sequence, so it comes when the growth is complete.
    runAction(engine::Spawn::create({
        engine::FadeOut::create(DURATION),
        engine::RotateBy::create(DURATION, TURN_DEGREES),
        engine::Sequence::create(
            {engine::ScaleTo::create(DURATION, END_SCALE), engine::CallFunc::create([this] { remove(); })}),
    }));
}

void LandingLabel::remove()
{
    removeFromParent();
}
