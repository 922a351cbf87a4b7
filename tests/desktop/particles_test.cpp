// The CPU particle system: what a play, a continuous style and time do to an effect's particles.
#include "draw_fixture.h"

namespace {

// Every effect gets the same round numbers, so the counts and times in the tests can be worked out
// by hand: 20 particles a burst, a life of 1 s, gravity of -10 and, for a continuous style, 50
// particles a second.
struct Particles : DrawFixture {
    zen::Ref<zen::ParticleEffect> Effect(zen::Vec3 at, bool continuous = false) {
        auto o = world.CreateObject("fx");
        o->localPosition = at;
        auto fx = o->Add<zen::ParticleEffect>();
        fx->style.burst = 20;
        fx->style.lifetime = 1.f;
        fx->style.speed = 3.f;
        fx->style.gravity = -10.f;
        fx->style.continuous = continuous;
        fx->style.rate = 50;
        return fx;
    }
};

TEST_F(Particles, EachPlayBurstsOnceAndTheParticlesFallFadeAndEnd) {
    auto fx = Effect({2, 1, 0});
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.LiveCount(), 0u);  // nothing before a play
    fx->Play();
    // A step of zero seconds is enough for the burst to appear, and it leaves the particles
    // unmoved, so their positions can be compared exactly with the effect's.
    particles.Update(world, 0.f);
    ASSERT_EQ(particles.Of(*fx).size(), 20u);
    for (auto& p : particles.Of(*fx)) {
        EXPECT_FLOAT_EQ(p.x, 2.f);
        EXPECT_FLOAT_EQ(p.y, 1.f);
    }
    float vy0 = particles.Of(*fx)[0].vy;
    particles.Update(world, 0.5f);
    EXPECT_EQ(particles.Of(*fx).size(), 20u);  // no new burst without a new play
    // Gravity of -10 over 0.5 s takes 5 off the vertical speed.
    EXPECT_NEAR(particles.Of(*fx)[0].vy, vy0 - 5.f, 1e-4);
    for (auto& p : particles.Of(*fx)) EXPECT_LT(p.AlphaNow(), 1.f);
    fx->Play();
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.Of(*fx).size(), 40u);
    // The two bursts are now 1.51 s and 1.01 s old, both past the 1 s lifetime.
    particles.Update(world, 1.01f);
    EXPECT_EQ(particles.Of(*fx).size(), 0u);
}

TEST_F(Particles, AContinuousStyleEmitsWhilePlayingAndStopsWithStop) {
    auto fx = Effect({0, 0, 0}, true);
    fx->Play();
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.Of(*fx).size(), 0u);  // no burst: it streams instead
    // Each 0.02 s step is worth one particle at 50 a second, and the whole 0.2 s is shorter than a
    // lifetime, so none has ended when they are counted.
    for (int i = 0; i < 10; ++i) particles.Update(world, 0.02f);
    EXPECT_NEAR(static_cast<double>(particles.Of(*fx).size()), 10.0, 1.0);  // 50 a second for 0.2 s
    fx->Stop();
    size_t before = particles.Of(*fx).size();
    particles.Update(world, 0.02f);
    EXPECT_LE(particles.Of(*fx).size(), before);
}

TEST_F(Particles, AnInactiveEffectDoesNotEmitAndADestroyedOneVanishes) {
    auto fx = Effect({0, 0, 0});
    fx->Object().SetActive(false);
    fx->Play();
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.LiveCount(), 0u);
    fx->Object().SetActive(true);
    // The count after this play is 20 and not 40, so the play made while inactive was not saved up
    // for later.
    fx->Play();
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.LiveCount(), 20u);
    world.Destroy(fx->ObjectRef());
    // No time passes in this frame or in the update after it, so the particles cannot have gone by
    // ageing.
    world.RunFrame(0.f);
    particles.Update(world, 0.f);
    EXPECT_EQ(particles.LiveCount(), 0u);
}

TEST_F(Particles, ParticlesAreDrawnWithTheStyleSpriteOverTheWorldAndUnderTheUi) {
    auto fx = Effect({0, 0, 0});
    fx->style.sprite = "star";
    fx->style.burst = 3;
    // The creation order is mixed on purpose for the check: the panel is made before the ball and
    // still comes last, and the ball's order of 50 does not lift it over the particles.
    UiImage("bar", "panel", 540, 960, 100, 100);
    Sprite("ball", "ball_red", {0, 0, 0}, 50);
    fx->Play();
    particles.Update(world, 0.f);
    Build();
    ASSERT_EQ(list.quads.size(), 5u);
    EXPECT_EQ(TextureOf(list.quads[0]), "ball_red");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(TextureOf(list.quads[static_cast<size_t>(i)]), "star");
        // The particles have not moved from world x 0, which is the middle of a 1080 wide screen.
        EXPECT_NEAR((list.quads[static_cast<size_t>(i)].x0 + list.quads[static_cast<size_t>(i)].x1) / 2, 540.f, 0.01);
    }
    EXPECT_EQ(TextureOf(list.quads[4]), "panel");
}

}  // namespace
