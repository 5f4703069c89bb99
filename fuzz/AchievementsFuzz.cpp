// The achievement list as the game opens it: read by the achievements at their creation, and
// by the achievements page, which builds a row of every entry (medal, title, description).
#include "ShellSupport.h"

#include "pages/AchievementsPage.h"
#include "progress/Achievements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = fuzz::startShell({"achievements.xml"});
    if (!ready) __builtin_trap();
    fuzz::put("achievements.xml", fuzz::bytes(data, size));
    fuzz::refusedOrRead([] {
        Achievements achievements(engine::Store::getInstance(), engine::Files::getInstance());
        for (const Achievements::Achievement& entry : achievements.getAchievements())
            if (achievements.findAchievement(entry.id) == nullptr) __builtin_trap();
    });
    fuzz::refusedOrRead([] {
        engine::RefPtr<AchievementsPage> page = AchievementsPage::createAchievementsPage();
        if (!page) return;
        for (long i = 0; i < page->getCellCount(); ++i)
            page->tableCellAtIndex(page->getTableView(), i);
    });
    return 0;
}
