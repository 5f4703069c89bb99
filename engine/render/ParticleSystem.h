#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// An emitter of textured square particles in gravity mode: each particle is born at the
// source position (± the position variance), flies off at `angle` with `speed`, is
// pulled by gravity and by radial and tangential accelerations, and goes from its start
// to its end size, spin and colour over its life.
//
// Units: design units, seconds, degrees. The emission angle is counter-clockwise from
// +x (y up: −90 is straight down); spin is clockwise, as node rotation. Every "Var"
// is a symmetric spread: value + var × r with r uniform in [−1, 1), drawn from the
// process-wide engine::Random, so a seeded run emits the same particles. Colours are
// float RGBA, clamped to [0, 1] when drawn (a component given as 255 reads as 1).
//
// Time: update(dt) emits `emissionRate` particles per second while active (up to
// `totalParticles` alive at once) and moves every particle; a duration of
// DURATION_INFINITY emits for ever, any other stops emitting after that many seconds.
// The emitter schedules its own update while it is on stage, so pausing the director
// or the node pauses it.
//
// Position type: FREE particles stay where they were born in the world when the emitter
// moves; RELATIVE ones stay put in the parent's space (they follow the parent, not the
// emitter); GROUPED ones move with the emitter.
//
// Drawing: all particles are one drawQuads call with the texture (null: plain squares)
// and blend function, rebuilt each frame into a buffer sized for `totalParticles`.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    // As end size: keep the start size.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    enum class PositionType : uint8_t { FREE, RELATIVE, GROUPED };

    struct Particle {
        Vec2 pos;       // from the birth point, node space
        Vec2 birth;     // FREE: world point of the node's origin at birth; RELATIVE: the parent's
        Vec2 direction; // velocity, units per second
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float timeToLive = 0;
    };

    static RefPtr<ParticleSystem> create(unsigned totalParticles);
    // Set-up for subclasses: capacity, emitting from the start.
    bool initWithTotalParticles(unsigned totalParticles);

    // --- emission --------------------------------------------------------------
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    // Keeps the particles alive now that still fit.
    void setTotalParticles(unsigned count);
    unsigned getTotalParticles() const { return totalParticles_; }
    void setSourcePosition(Vec2 p) { sourcePosition_ = p; }
    Vec2 getSourcePosition() const { return sourcePosition_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 getPosVar() const { return posVar_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // --- motion ----------------------------------------------------------------
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float a) { radialAccel_ = a; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float a) { tangentialAccel_ = a; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // --- look over a life ------------------------------------------------------
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float s) { startSize_ = s; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float s) { endSize_ = s; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }

    // --- drawing ---------------------------------------------------------------
    void setTexture(Texture* texture) { texture_ = texture; }
    // Through the texture cache; false (texture unchanged) when it does not load.
    bool setTexture(const std::string& textureFile);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendFunc::ADDITIVE : BlendFunc::NORMAL; }
    bool isBlendAdditive() const { return blend_ == BlendFunc::ADDITIVE; }

    // --- life of the emitter ---------------------------------------------------
    // Stops emitting; living particles fly on until they die.
    void stopSystem();
    // Kills every particle and emits again from the start of the duration.
    void resetSystem();
    // What changes while the system runs: the living particles and the emission clock.
    // Putting a saved one back makes the same particles fly and the same ones be born
    // (an instant replay of a game restores its rain as it was when the game began).
    struct RunState {
        bool active = true;
        float elapsed = 0;
        float emitCounter = 0;
        std::vector<Particle> particles;
    };
    RunState getRunState() const { return {active_, elapsed_, emitCounter_, particles_}; }
    void setRunState(const RunState& state);
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    bool isFull() const { return particles_.size() >= totalParticles_; }
    // Removes the emitter from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // Public for subclasses' create functions; use create().
    ParticleSystem() = default;

private:
    void addParticle();

    unsigned totalParticles_ = 0;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 0;
    Vec2 sourcePosition_;
    Vec2 posVar_;
    PositionType positionType_ = PositionType::FREE;

    Vec2 gravity_;
    float angle_ = 0, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;

    float life_ = 1, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 1}, endColorVar_{0, 0, 0, 0};

    RefPtr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::NORMAL;

    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
};

} // namespace engine
