/*
 * Looks the frame up by its name alone; the sheet's name serves only the fatal error's message.
 */
#include "pages/PageSprite.h"

#include "engine/io/FatalError.h"

engine::RefPtr<engine::Sprite> pageSprite(const std::string& sheet, const std::string& frame)
{
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) engine::fatalDataError(sheet, frame, "the sheet has no such frame");
    return sprite;
}
