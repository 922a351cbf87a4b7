#pragma once
// A small CPU particle system that follows the world's particle effects: a burst of `burst`
// particles each time an effect is played, steady emission while a continuous style plays, then
// motion under gravity, shrinking and fading out. Particles live in world units, so an effect on a
// moving object leaves its particles behind, as sparks do.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace zen {

class ParticleEffect;
class World;

struct Particle {
    float x = 0, y = 0, vx = 0, vy = 0;  // world units, per second
    float age = 0, life = 1, size = 0.3f;
    Colour colour;
    // What it looks like now: shrinks to 60 % and fades to nothing over its life.
    float SizeNow() const { return size * (1.f - 0.4f * age / life); }
    float AlphaNow() const { return colour.a * (1.f - age / life); }
};

class ParticleSystem {
public:
    explicit ParticleSystem(uint64_t seed = 0x9E3779B97F4A7C15ull) : rng_(seed | 1) {}
    // Emits for, and moves, every effect of the world by dt seconds.
    void Update(World& world, float dt);
    // The live particles of one effect (empty when it has none).
    const std::vector<Particle>& Of(const ParticleEffect& effect) const;
    size_t LiveCount() const;

private:
    struct Emitter {
        std::weak_ptr<ParticleEffect> effect;
        uint64_t serial = 0;
        float carry = 0;  // fractional particles owed by a continuous style
        std::vector<Particle> particles;
    };
    void Emit(Emitter& e, const ParticleEffect& fx, float x, float y, int count);
    float Uniform();  // [0, 1)
    std::unordered_map<const ParticleEffect*, Emitter> emitters_;
    uint64_t rng_;
    std::vector<Particle> none_;
};

}  // namespace zen
