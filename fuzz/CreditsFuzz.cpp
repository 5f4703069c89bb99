// The credits as the game opens them: the credits page builds a block of every entry (icon,
// heading, names) and scrolls the list by itself.
#include "ShellSupport.h"

#include "pages/CreditsPage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzz::startShell({"credits.xml"});
    if (!ready) __builtin_trap();
    fuzz::put("credits.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([] {
        engine::RefPtr<CreditsPage> page = CreditsPage::createCreditsPage();
        if (!page) return;
        // Long enough to wrap round once on a short list.
        for (int i = 0; i < 120; ++i)
            page->update(0.1f);
    });
    return 0;
}
