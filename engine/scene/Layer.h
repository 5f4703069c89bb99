#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"

#include <vector>

namespace engine {

class Event;
class EventListener;
class Touch;

// A full-screen node that pages and the playing scene derive from: as large as the
// visible area, placed by its bottom-left corner.
//
// Input the easy way: setKeyboardEnabled(true) sends the keys to the virtual
// onKeyPressed / onKeyReleased; setTouchEnabled(true) registers a touch listener of
// the chosen mode at this layer's scene-graph priority that calls the virtual touch
// handlers below. A subclass may as well register listeners of its own with the event
// dispatcher; setTouchMode alone registers nothing.
class Layer : public Node {
public:
    enum class TouchMode { ALL_AT_ONCE, ONE_BY_ONE };

    static RefPtr<Layer> create();

    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // Changing the mode or swallowing of an enabled layer registers its listener anew.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // One-by-one mode only.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return swallowTouches_; }

    // One-by-one mode: return true to claim the touch.
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    // All-at-once mode.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}

    // Public for the create helpers; use create().
    Layer();
    ~Layer() override;
    bool init() override;

private:
    void registerTouchListener();

    RefPtr<EventListener> keyboardListener_;
    RefPtr<EventListener> touchListener_;
    TouchMode touchMode_ = TouchMode::ALL_AT_ONCE;
    bool swallowTouches_ = true;
};

} // namespace engine
