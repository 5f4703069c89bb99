// The game's font file as the game opens it: checked at start-up at one size, then labels in
// the house style (outline and shadow) lay out texts of every language, wrapped in a box.
// Each input is a new face under the same name, so every font opened is let go afterwards.
#include "ShellSupport.h"

#include "app/InterfaceUtils.h"
#include "engine/render/Font.h"
#include "engine/render/Label.h"

namespace {
// Latin letters, digits and signs, the accented letters of the French and German texts, a
// wide character and a malformed sequence.
const char* const SAMPLE = "Wexmoor 0123456789 %/:,.!?-+ àâçéèêëîïôùûüÿœ ÄÖÜäöüß “quotes” — ✈ \xff\xfe end";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzz::startShell({"fonts"});
    if (!ready) __builtin_trap();
    fuzz::put("fonts/KomikaWexmoor.ttf", fuzz::bytes(data, size));
    {
        std::string error;
        if (!engine::Font::get(InterfaceUtils::FONT, 16, 0, &error)) {
            if (error.empty()) __builtin_trap();
        } else {
            for (int fontSize : {16, 50}) {
                engine::RefPtr<engine::Label> label =
                    engine::Label::createWithTTF(SAMPLE, InterfaceUtils::FONT, float(fontSize));
                if (!label) continue;
                label->enableOutline(InterfaceUtils::OUTLINE_COLOR, 2);
                label->enableShadow(InterfaceUtils::SHADOW_COLOR, {1, -1}, 0);
                label->setDimensions(300, 0);
            }
        }
    }
    engine::Font::releaseAll();
    return 0;
}
