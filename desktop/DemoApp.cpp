/*
 * Sets up the director, picks the asset folder and starts a scene holding the demo layer.
 * Resolution and search path come before the layer is created, because its init reads the visible
 * size and loads assets.
 */
#include "desktop/DemoApp.h"

#include "desktop/DemoLayer.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/platform/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace desktop {

using namespace engine;

bool DemoApp::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    director->setDisplayStats(false);

    float frameHeight = director->getFrameSize().height;
    director->setDesignResolutionSize(Size(960, 640));
    // A frame 1280 high gives a factor of 2.
    director->setContentScaleFactor(frameHeight / 640);

    bool hdpi = Device::getDPI() <= 240;
    Files::getInstance().setSearchPath(hdpi ? "hdpi" : "xxhdpi");
    float divisor = hdpi ? 0.5f : 1.0f;

    RefPtr<Scene> scene = Scene::create();
    // At frame height 1280 the sprite scale is 2 / 0.5 = 4 with the hdpi folder and 2 / 1 = 2 with
    // xxhdpi.
    RefPtr<DemoLayer> layer = DemoLayer::create((frameHeight / 640) / divisor);
    if (!scene || !layer) return false;
    scene->addChild(layer.get());
    director->runWithScene(scene.get());
    return true;
}

void DemoApp::applicationDidEnterBackground()
{
    // Paired with the foreground handler, which restarts both animation and music.
    Director::getInstance()->stopAnimation();
    Audio::getInstance()->pauseMusic();
}

void DemoApp::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    Audio::getInstance()->resumeMusic();
}

} // namespace desktop
