#pragma once
// The blast of a bomb: the explosion animation's event plays the effect and the sound, marks the
// level lost and brings the loss panel a second later.
#include <string_view>

#include "engine/component.h"
#include "engine/components.h"
#include "engine/ref.h"

namespace zentrel {

class ActiveExplosion : public zen::Component {
public:
    zen::Ref<zen::ParticleEffect> ExplosionEffect;  // scene
    zen::Ref<zen::SoundSource> ExplosionSFX;        // scene, or the "Explosion" object's source

    void Start() override;
    bool CallMethod(std::string_view method) override;
    const char* ClassName() const override { return "ActiveExplosion"; }

private:
    void Explosion();         // animation event of "bombExplosion"
    void ShowTheLosePanel();  // its own delayed call
};

}  // namespace zentrel
