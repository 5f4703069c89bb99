/*
 * Simulates and draws a pool of short-lived squares. update() first emits through addParticle(),
 * then ages and moves the whole pool, and lastly may detach a finished emitter from its parent.
 * addParticle() turns the settings into one particle's start values and per-second rates, so later
 * changes to speed, colour or size settings affect only new particles, while gravity and the
 * source position are read afresh each step. draw() leaves the pool alone and rebuilds the quads
 * from it.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.f;

// Uniform in [−1, 1).
float spread()
{
    return float(Random::uniform() * 2.0 - 1.0);
}

float clamp01(float v)
{
    return std::clamp(v, 0.f, 1.f);
}

Color4F varied(Color4F base, Color4F var)
{
    // Drawn in this order, always, so a seed gives the same particles whatever is varied.
    float r = base.r + var.r * spread();
    float g = base.g + var.g * spread();
    float b = base.b + var.b * spread();
    float a = base.a + var.a * spread();
    return {clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(unsigned totalParticles)
{
    RefPtr<ParticleSystem> system = makeRef<ParticleSystem>();
    return system->initWithTotalParticles(totalParticles) ? system : nullptr;
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles)
{
    if (!Node::init()) return false;
    setTotalParticles(totalParticles);
    resetSystem();
    return true;
}

void ParticleSystem::setTotalParticles(unsigned count)
{
    totalParticles_ = count;
    // Shrinking cuts from the end of the pool, which is not strictly the youngest, since update()
    // reorders it.
    if (particles_.size() > count) particles_.resize(count);
    particles_.reserve(count);
    quads_.reserve(count);
}

bool ParticleSystem::setTexture(const std::string& textureFile)
{
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) return false;
    texture_ = texture;
    return true;
}

void ParticleSystem::stopSystem()
{
    active_ = false;
    emitCounter_ = 0;
}

// Restores only the running state. The settings and the random generator's position are not part
// of it, so they must match too for the same births to follow.
void ParticleSystem::setRunState(const RunState& state)
{
    active_ = state.active;
    elapsed_ = state.elapsed;
    emitCounter_ = state.emitCounter;
    particles_ = state.particles;
}

void ParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::addParticle()
{
    Particle p;
    // A spread larger than the life can go below zero; such a particle gets life 0 and is removed
    // in the same update that emits it.
    p.timeToLive = std::max(0.f, life_ + lifeVar_ * spread());
    float px = spread(), py = spread();
    p.pos = sourcePosition_ + Vec2(posVar_.x * px, posVar_.y * py);

    Color4F start = varied(startColor_, startColorVar_);
    Color4F end = varied(endColor_, endColorVar_);
    float startSize = std::max(0.f, startSize_ + startSizeVar_ * spread());
    float endSize = std::max(0.f, endSize_ + endSizeVar_ * spread());
    float startSpin = startSpin_ + startSpinVar_ * spread();
    float endSpin = endSpin_ + endSpinVar_ * spread();
    float angle = (angle_ + angleVar_ * spread()) * DEG_TO_RAD;
    float speed = speed_ + speedVar_ * spread();
    p.radialAccel = radialAccel_ + radialAccelVar_ * spread();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();

    // A zero life would divide by zero, so its rates become 0.
    float inverseLife = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inverseLife, (end.g - start.g) * inverseLife,
                    (end.b - start.b) * inverseLife, (end.a - start.a) * inverseLife};
    p.size = startSize;
    // The test reads the setting, not the varied value. The end size is still drawn above, which
    // keeps the random sequence the same either way.
    p.deltaSize = endSize_ == START_SIZE_EQUAL_TO_END_SIZE ? 0.f : (endSize - startSize) * inverseLife;
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inverseLife;
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;

    // Records where the node's origin is now, so draw() can tell how far the emitter has moved
    // since. GROUPED needs no such point.
    if (positionType_ == PositionType::FREE)
        p.birth = getNodeToWorldTransform().apply({});
    else if (positionType_ == PositionType::RELATIVE)
        p.birth = getNodeToParentTransform().apply({});
    particles_.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (active_) {
        if (emissionRate_ > 0 && particles_.size() < totalParticles_) {
            // Fractions carry over: 30 per second at 1/60 s adds 0.5 a step, so one particle is
            // born every second step. While the pool is full the counter stands still.
            emitCounter_ += dt * emissionRate_;
            while (particles_.size() < totalParticles_ && emitCounter_ >= 1) {
                addParticle();
                emitCounter_ -= 1;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so even a duration of 0 emits for one update.
        if (duration_ != DURATION_INFINITY && elapsed_ >= duration_) stopSystem();
    }

    // Particles born above are moved in this pass as well, so they have already aged by dt when
    // first drawn.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one gets its own step
            // next. This is cheap but does not keep the pool in order of birth.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial = (p.pos - sourcePosition_).normalized();
        // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, gravity -10 over 0.1 s gives speed -1 and a move of -0.1.
        p.direction += acceleration * dt;
        p.pos += p.direction * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        // The parent may hold the last reference; this one keeps the object alive until removal
        // has finished.
        RefPtr<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (particles_.empty()) return;
    // Maps a birth point back into the node's present space. If a FREE emitter has moved from x =
    // 100 to 110 without turning or scaling, the birth point maps to -10 and the particle stays
    // behind.
    AffineTransform fromBirth;
    if (positionType_ == PositionType::FREE)
        fromBirth = getWorldToNodeTransform();
    else if (positionType_ == PositionType::RELATIVE)
        fromBirth = getParentToNodeTransform();
    const bool grouped = positionType_ == PositionType::GROUPED;

    const Color3B tint = getDisplayedColor();
    const float opacity = float(getDisplayedOpacity()) / 255.f;
    quads_.resize(particles_.size());
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        Vec2 c = (grouped ? Vec2() : fromBirth.apply(p.birth)) + p.pos;
        float h = p.size * 0.5f;
        // Clockwise spin in a y-up space.
        float a = p.rotation * DEG_TO_RAD, cr = std::cos(a), sr = std::sin(a);
        // At 90 degrees the offset (0, h) becomes (h, 0): up turns to the right.
        auto corner = [&](float x, float y) { return Vec2(c.x + x * cr + y * sr, c.y - x * sr + y * cr); };
        // Clamped before tinting, so a component above 1 cannot cancel out a darker tint.
        Color4B color = Color4F(clamp01(p.color.r) * tint.r / 255.f, clamp01(p.color.g) * tint.g / 255.f,
                                clamp01(p.color.b) * tint.b / 255.f, clamp01(p.color.a) * opacity)
                            .toColor4B();
        Quad& q = quads_[i];
        q.tl = {corner(-h, h), color, {0, 0}};
        q.bl = {corner(-h, -h), color, {0, 1}};
        q.tr = {corner(h, h), color, {1, 0}};
        q.br = {corner(h, -h), color, {1, 1}};
    }
    renderer.drawQuadsTransformed(texture_.get(), blend_, quads_.data(), quads_.size(), transform);
}

} // namespace engine
