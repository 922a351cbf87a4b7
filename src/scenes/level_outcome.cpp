// The explosion component on the level's explosion picture, with the blast it plays.
#include <string>

#include "board/active_explosion.h"
#include "engine/components.h"
#include "engine/world.h"
#include "names/scene_names.h"
#include "scenes/scene_builders.h"

namespace zentrel {

void WireLevelOutcome(zen::World& w) {
    auto anim = w.Find(scene_names::kExplosionAnim);
    if (!anim) {
        w.Log(std::string("Level scene has no ") + scene_names::kExplosionAnim + ": bombs will not blast");
        return;
    }
    // The blast sits on the picture, so it goes off wherever the bomb was.
    auto blast = w.CreateObject("ExplosionBlast", anim);
    blast->localPosition = {0, 0, -0.1f};
    auto fx = blast->Add<zen::ParticleEffect>();
    fx->style.sprite = "particle";
    fx->style.r = 1.f;
    fx->style.g = 0.55f;
    fx->style.b = 0.15f;
    fx->style.burst = 48;
    fx->style.speed = 6.f;
    fx->style.lifetime = 0.7f;
    fx->style.gravity = -2.f;
    fx->style.size = 0.45f;
    fx->style.palette = {{1.f, 0.9f, 0.3f}, {0.95f, 0.25f, 0.1f}, {0.35f, 0.33f, 0.3f}};

    auto boom = anim->Add<ActiveExplosion>();
    boom->ExplosionEffect = fx;
    // ExplosionSFX stays unwired: Start takes the source of the "Explosion" object.
}

}  // namespace zentrel
