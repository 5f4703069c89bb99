#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// A frame animation: sprite frames shown one after another, each for the delay per
// frame (seconds), the whole run `loops` times (once by default). Played on a sprite
// by Animate; several Animates may share one Animation, which holds its frames.
class Animation : public Ref {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<RefPtr<SpriteFrame>>& frames,
                                                    float delayPerFrame, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // Appends the frame of that name from the sprite-frame cache; false (nothing added,
    // a line on stderr) when no such frame is loaded.
    bool addSpriteFrameWithName(const std::string& frameName);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Frames × delay × loops, seconds.
    float getDuration() const { return float(frames_.size()) * delay_ * float(loops_); }

    // Whether the sprite gets back the frame it had before once the animation stops
    // (off by default: the last frame stays).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // Public for makeRef; use create().
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace engine
