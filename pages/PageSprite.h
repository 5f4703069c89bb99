#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

#include <string>

// A sprite of a frame that a page's own sheet must hold (the sheet is loaded by the page);
// a frame the sheet lacks is a fatal data error naming the sheet and the frame, since the
// page cannot be shown without its pieces.
engine::RefPtr<engine::Sprite> pageSprite(const std::string& sheet, const std::string& frame);
