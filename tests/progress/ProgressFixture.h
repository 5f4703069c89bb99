#pragma once

#include "app/GoogleAnalyticsTracker.h"
#include "app/ShellFixture.h"
#include "engine/io/Files.h"
#include "engine/io/Store.h"
#include "engine/platform/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "progress/AchievementNotification.h"
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// The achievements on the headless director with the game's own content (medals, font),
// an in-memory store, a running scene for the banners and the analytics reports caught on
// their way out. Achievements are built on a data folder of their own: the catalogue of
// tests/fixtures/progress (four levels, three active) and the game's own list file (or
// another one a test names).
class ProgressFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        // The pages' layout tests measure English texts, whatever the machine's locale.
        engine::Device::setLanguageOverride(engine::Device::ENGLISH);
        ShellFixture::SetUp();
        AchievementNotification::positions.fill(false);
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("achievements/achievements.plist");
        char pattern[] = "/tmp/wexmoor-progress-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataRoot = pattern;
        std::filesystem::create_directories(dataRoot / "levels");
        std::filesystem::copy_file(WEXMOOR_FIXTURES "/progress/levels/levels.xml",
                                   dataRoot / "levels/levels.xml");
        useListFile(WEXMOOR_SOURCE_DIR "/assets/data/achievements.xml");
        scene = engine::Scene::create();
        director->runWithScene(scene);
        GoogleAnalyticsTracker::setReportListener([this](const GoogleAnalyticsTracker::Report& report) {
            if (report.scene)
                scenes.push_back(report.category);
            else
                events.push_back(report);
        });
    }

    void TearDown() override
    {
        GoogleAnalyticsTracker::setReportListener({});
        achievements.reset();
        scene.reset();
        ShellFixture::TearDown();
        engine::Device::setLanguageOverride(std::nullopt);
        AchievementNotification::positions.fill(false);
        std::error_code ignored;
        std::filesystem::remove_all(dataRoot, ignored);
    }

    // The list file the next achievements read; an empty path removes it.
    void useListFile(const std::string& path)
    {
        std::filesystem::path target = dataRoot / Achievements::FILE;
        std::filesystem::remove(target);
        if (!path.empty()) std::filesystem::copy_file(path, target);
    }

    // New achievements on the store and data folder, as a fresh start of the app finds them.
    Achievements& restart()
    {
        achievements.reset();
        files = std::make_unique<engine::Files>(dataRoot.string());
        achievements = std::make_unique<Achievements>(engine::Store::getInstance(), *files);
        return *achievements;
    }

    // The banners on the running scene, in the order they were added.
    std::vector<AchievementNotification*> banners() const
    {
        std::vector<AchievementNotification*> found;
        for (const engine::RefPtr<engine::Node>& child : scene->getChildren())
            if (auto* banner = dynamic_cast<AchievementNotification*>(child.get())) found.push_back(banner);
        return found;
    }
    int bannersOf(const std::string& id) const
    {
        int count = 0;
        for (AchievementNotification* banner : banners())
            count += banner->getAchievementId() == id;
        return count;
    }
    int reportsOf(const std::string& id) const
    {
        int count = 0;
        for (const GoogleAnalyticsTracker::Report& event : events)
            count += event.category == "ACHIEVEMENT" && event.action == "DONE" && event.label == id &&
                     event.value == 1;
        return count;
    }

    std::filesystem::path dataRoot;
    std::unique_ptr<engine::Files> files;
    std::unique_ptr<Achievements> achievements;
    engine::RefPtr<engine::Scene> scene;
    std::vector<GoogleAnalyticsTracker::Report> events;
    std::vector<std::string> scenes;
};

} // namespace test
