// The app launched headless as the launcher runs it, left the way a player leaves it: the
// start page's exit button, then "yes". The run must end by itself with exit status 0, and the
// store file must still hold what was stored before and open cleanly afterwards.

#include "app/StoredKeys.h"
#include "engine/io/Store.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "pages/ExitPage.h"
#include "pages/StartPage.h"
#include "shell/AppDelegate.h"
#include "support/DirectorFixture.h"
#include "support/HeadlessAppConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ExitLaunchTest : public test::DirectorFixture {
protected:
    fs::path folder = fs::path(testing::TempDir()) / ("wexmoor-exit-" + std::to_string(::getpid()));
    fs::path storeFile = folder / "store.db";

    void SetUp() override
    {
        test::DirectorFixture::SetUp();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        engine::Store::open(":memory:");
        test::DirectorFixture::TearDown();
        fs::remove_all(folder);
    }

    template <class T> T* page() const
    {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front().get());
    }
};

TEST_F(ExitLaunchTest, start_exit_yes_ends_the_run_with_status_0_and_the_store_intact)
{
    engine::Store::open(storeFile.string());
    StoredKeys::highScore(1).set("17,0,0");
    AppDelegate app;
    int status = -1;
    {
        engine::Platform::Config config = test::headlessAppConfig(960, 640, false);
        config.audio = engine::Platform::AudioMode::SILENT;
        engine::HeadlessPlatform platform(app, config);
        ASSERT_TRUE(platform.launch());
        auto tap = [&](const engine::MenuItem* item) {
            engine::Rect r = item->rect();
            engine::Vec2 at = item->getParent()->convertToWorldSpace({r.getMidX(), r.getMidY()});
            platform.touchBegan(1, at);
            platform.fixedFrame();
            platform.touchEnded(1, at);
            platform.fixedFrame();
        };
        for (int i = 0; i < 10; ++i)
            platform.fixedFrame();
        ASSERT_NE(page<StartPage>(), nullptr);
        tap(page<StartPage>()->getExitItem());
        for (int i = 0; i < 45; ++i)
            platform.fixedFrame();
        ASSERT_NE(page<ExitPage>(), nullptr);
        tap(page<ExitPage>()->getYesItem());
        // Unlimited frames: only the app's own end stops the run.
        status = platform.run(0, "");
        EXPECT_TRUE(director->isEnding());
    }
    EXPECT_EQ(status, 0);

    // The window is gone with the platform; the store opens afresh and holds the record.
    engine::Store::open(":memory:");
    engine::Store::open(storeFile.string());
    EXPECT_EQ(StoredKeys::highScore(1).get(), "17,0,0");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
}

} // namespace
