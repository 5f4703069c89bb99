#pragma once

#include "PagesFixture.h"
#include "app/AppLanguage.h"
#include "app/GoogleAnalyticsTracker.h"
#include "engine/platform/Device.h"

#include <string>
#include <vector>

namespace test {

// The menu pages on the headless director: the game's own content and texts (English, as the
// device's language, unless a test says otherwise), analytics reports and opened links recorded.
class MenusFixture : public PagesFixture {
protected:
    std::vector<GoogleAnalyticsTracker::Report> reports;
    std::vector<std::string> openedURLs;

    void SetUp() override
    {
        PagesFixture::SetUp();
        engine::Device::setLanguageOverride(engine::Device::ENGLISH);
        AppLanguage::getInstance()->loadLanguage();
        GoogleAnalyticsTracker::setReportListener(
            [this](const GoogleAnalyticsTracker::Report& report) { reports.push_back(report); });
        engine::Device::setURLOpener([this](const std::string& url) {
            openedURLs.push_back(url);
            return true;
        });
    }

    void TearDown() override
    {
        GoogleAnalyticsTracker::setReportListener({});
        engine::Device::setURLOpener({});
        engine::Device::setLanguageOverride(std::nullopt);
        // Back to the machine's language, read while the content is still there to read.
        AppLanguage::getInstance()->loadLanguage();
        PagesFixture::TearDown();
    }

    // Opens the page of that name and hands it over (null when it is not of that class).
    template <class T> T* open(SceneName name)
    {
        SceneControl::gotoScene(name);
        finishFade();
        return pageOnStage<T>();
    }

    // The events reported so far with that category and action.
    std::vector<GoogleAnalyticsTracker::Report> events(const std::string& category,
                                                       const std::string& action) const
    {
        std::vector<GoogleAnalyticsTracker::Report> found;
        for (const auto& report : reports)
            if (!report.scene && report.category == category && report.action == action)
                found.push_back(report);
        return found;
    }
    bool sceneReported(const std::string& name) const
    {
        for (const auto& report : reports)
            if (report.scene && report.category == name) return true;
        return false;
    }
};

} // namespace test
