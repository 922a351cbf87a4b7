/*
 * Keeps a pool of particles per effect: an update drops the pools of dead effects, emits for the
 * live ones, then moves and expires what they hold. Emission comes before motion, so a new
 * particle already travels during the update that made it. Pools are keyed by the effect's address
 * and hold the effect weakly, so they do not keep it alive.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace zen {

namespace {

// Where an effect emits, in world units: its object's position, or for an effect on a UI element
// the world point under the element's centre.
bool EmitPoint(const World& world, const SceneObject& o, float& x, float& y) {
    if (auto rect = o.Get<UiRect>()) {
        ScreenRect r = rect->OnScreen();
        return world.ScreenToWorld(r.left + r.width / 2, r.top + r.height / 2, x, y);
    }
    Vec3 p = o.WorldPosition();
    x = p.x;
    y = p.y;
    return true;
}

}  // namespace

float ParticleSystem::Uniform() {
    // xorshift64*: the world's random source deals the levels and must not be drawn from here.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, not 1. A zero state
    // would stay zero, which is why the constructor sets the seed's lowest bit.
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(Emitter& e, const ParticleEffect& fx, float x, float y, int count) {
    const ParticleStyle& s = fx.style;
    size_t colours = 1 + s.palette.size();
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = Uniform() * 6.2831853f;
        float speed = s.speed * (0.35f + 0.65f * Uniform());
        p.x = x;
        p.y = y;
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;
        // SizeNow and AlphaNow divide by life, so the floor keeps a zero lifetime from dividing by
        // zero.
        p.life = std::max(0.05f, s.lifetime * (0.7f + 0.3f * Uniform()));
        p.size = s.size * (0.7f + 0.6f * Uniform());
        // Index 0 is the style's own colour, the rest the palette: with 3 palette entries, 0.6 * 4
        // = 2.4 picks 2, which is palette[1].
        size_t pick = std::min(colours - 1, static_cast<size_t>(Uniform() * static_cast<float>(colours)));
        if (pick == 0) p.colour = {s.r, s.g, s.b, 1};
        else p.colour = {s.palette[pick - 1][0], s.palette[pick - 1][1], s.palette[pick - 1][2], 1};
        e.particles.push_back(p);
    }
}

void ParticleSystem::Update(World& world, float dt) {
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        // The sweep runs first because a new effect may get a freed one's address and would then
        // inherit its particles and serial.
        auto fx = it->second.effect.lock();
        if (!fx || !fx->Alive()) it = emitters_.erase(it);
        else ++it;
    }
    world.ForEachComponent<ParticleEffect>([&](const std::shared_ptr<ParticleEffect>& fx) {
        Emitter& e = emitters_[fx.get()];
        if (e.effect.expired()) e.effect = fx;
        const SceneObject& o = fx->Object();
        float x = 0, y = 0;
        bool active = o.ActiveInHierarchy() && EmitPoint(world, o, x, y);
        if (fx->PlaySerial() != e.serial) {
            // Noted even while the object is inactive, so a burst played then is dropped, not
            // fired late on activation.
            e.serial = fx->PlaySerial();
            e.carry = 0;
            if (active && !fx->style.continuous) Emit(e, *fx, x, y, std::max(0, fx->style.burst));
        }
        if (active && fx->style.continuous && fx->Playing()) {
            e.carry += std::max(0.f, fx->style.rate) * dt;
            // At rate 30 and dt 0.016 the carry goes 0.48, 0.96, 1.44: the third update emits one
            // particle and keeps 0.44.
            int n = static_cast<int>(e.carry);
            e.carry -= static_cast<float>(n);
            Emit(e, *fx, x, y, n);
        }
        float g = fx->style.gravity;
        for (auto& p : e.particles) {
            p.age += dt;
            p.vy += g * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
        }
        e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(), [](const Particle& p) { return p.age >= p.life; }),
                          e.particles.end());
    });
}

const std::vector<Particle>& ParticleSystem::Of(const ParticleEffect& effect) const {
    auto it = emitters_.find(&effect);
    return it == emitters_.end() ? none_ : it->second.particles;
}

size_t ParticleSystem::LiveCount() const {
    size_t n = 0;
    for (auto& [k, e] : emitters_) n += e.particles.size();
    return n;
}

}  // namespace zen
