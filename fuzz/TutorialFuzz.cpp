// The tutorial's page list as the game opens it: the tutorial page builds every page (its
// picture from the tutorial sheet by a frame name the file formats, its background texture,
// its texts) when it is opened.
#include "ShellSupport.h"

#include "pages/Tutorial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzz::startShell({"tutorial.xml"});
    if (!ready) __builtin_trap();
    fuzz::put("tutorial.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([] {
        engine::RefPtr<Tutorial> tutorial = Tutorial::createTutorial();
        if (tutorial) tutorial->update(0);
    });
    return 0;
}
