// A language file as the game loads it, and the texts a page asks of it.
#include "FuzzSupport.h"

#include "app/AppLanguage.h"
#include "app/TextKeys.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static engine::Store store(":memory:");
    engine::Device::setLanguageOverride(engine::Device::ENGLISH);
    fuzz::put("languages/english.xml", fuzz::bytes(data, size));
    const engine::Files files = fuzz::files();
    fuzz::refusedOrRead([&] {
        AppLanguage language(store, files);
        for (const Text::Key& text : Text::ALL)
            language.getString(text);
    });
    return 0;
}
