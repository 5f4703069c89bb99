#pragma once

// An application for platform tests: it notes every call the platform makes, and on
// launch shows a scene whose one colour layer covers the visible area (so frames have
// something known to draw) and whose touch and key listeners note what they hear.

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace wexmoor::test {

class RecordingApp final : public engine::Application {
public:
    struct Heard {
        std::string what; // "began", "moved", "ended", "cancelled", "pressed", "released"
        int id = 0;
        engine::Vec2 location;
        engine::KeyCode key = engine::KeyCode::KEY_NONE;
    };

    std::vector<std::string> calls;
    std::vector<Heard> heard;
    bool launchSucceeds = true;
    engine::Color4B layerColor{30, 160, 90, 255};
    engine::GLContextAttributes requested;
    // The director's frame size and renderer as the launch saw them.
    engine::Size frameAtLaunch;
    bool rendererAtLaunch = false;
    // Runs at the end of a successful launch.
    std::function<void()> afterLaunch;

    void initGLContextAttributes() override
    {
        calls.push_back("attributes");
        setGLContextAttributes(requested);
    }

    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch");
        engine::Director* director = engine::Director::getInstance();
        frameAtLaunch = director->getFrameSize();
        rendererAtLaunch = director->getRenderer() != nullptr;
        if (!launchSucceeds) return false;

        director->setDesignResolutionSize({960, 640});
        director->setContentScaleFactor(frameAtLaunch.height / 640);
        engine::RefPtr<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create(layerColor).get());
        director->runWithScene(scene.get());

        auto touches = engine::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"began", t->getId(), t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"moved", t->getId(), t->getLocation()});
        };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"ended", t->getId(), t->getLocation()});
        };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            heard.push_back({"cancelled", t->getId(), t->getLocation()});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches.get(), -1);

        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) {
            heard.push_back({"pressed", 0, {}, k});
        };
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) {
            heard.push_back({"released", 0, {}, k});
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys.get(), -1);
        if (afterLaunch) afterLaunch();
        return true;
    }

    void applicationDidEnterBackground() override
    {
        calls.push_back("background");
        engine::Director::getInstance()->stopAnimation();
    }

    void applicationWillEnterForeground() override
    {
        calls.push_back("foreground");
        engine::Director::getInstance()->startAnimation();
    }
};

} // namespace wexmoor::test
