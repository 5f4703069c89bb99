/*
 * Gives a node the size of the visible area and optional keyboard and touch input. Enabling an
 * input creates a listener whose call-backs forward to the layer's own handlers, and registers it
 * with the dispatcher under this node; disabling removes it and drops the pointer. Changes to the
 * touch settings are stored first, and an enabled layer then swaps its listener for one built from
 * them.
 */
#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<Layer> Layer::create()
{
    return createWith<Layer>();
}

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

// The listeners' call-backs hold a raw `this`: the node's destructor unregisters them
// before anything of the layer is gone.
Layer::~Layer() = default;

bool Layer::init()
{
    // The size is read once, at init; a later change of the visible size does not reach the layer
    // through this code.
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled)
{
    // Setting the same state again does nothing, so a second listener is never added and each key
    // press arrives once.
    if (enabled == isKeyboardEnabled()) return;
    if (!enabled) {
        // The dispatcher has to be told before the pointer is reset, because the pointer
        // identifies the listener to remove.
        getEventDispatcher()->removeEventListener(keyboardListener_);
        keyboardListener_.reset();
        return;
    }
    auto listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    listener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    keyboardListener_ = listener;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled()) return;
    if (enabled) return registerTouchListener();
    getEventDispatcher()->removeEventListener(touchListener_);
    touchListener_.reset();
}

void Layer::setTouchMode(TouchMode mode)
{
    if (mode == touchMode_) return;
    touchMode_ = mode;
    // Each mode needs its own listener type, so an enabled layer registers a new one; a disabled
    // layer only remembers the mode for later.
    if (isTouchEnabled()) registerTouchListener();
}

void Layer::setSwallowsTouches(bool swallow)
{
    if (swallow == swallowTouches_) return;
    swallowTouches_ = swallow;
    if (isTouchEnabled()) registerTouchListener();
}

void Layer::registerTouchListener()
{
    // The old listener goes first, or touches would reach the layer twice after a change of mode.
    if (touchListener_) getEventDispatcher()->removeEventListener(touchListener_);
    if (touchMode_ == TouchMode::ONE_BY_ONE) {
        auto listener = EventListenerTouchOneByOne::create();
        // Swallowing is passed on in this mode only; the all-at-once listener below does not use
        // the setting.
        listener->setSwallowTouches(swallowTouches_);
        // The handler's answer is returned to the dispatcher, unlike those of the other three
        // call-backs.
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        touchListener_ = listener;
    } else {
        auto listener = EventListenerTouchAllAtOnce::create();
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
            onTouchesCancelled(t, e);
        };
        touchListener_ = listener;
    }
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

} // namespace engine
