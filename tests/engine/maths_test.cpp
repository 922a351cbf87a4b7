/*
 * Checks the easing and vector helpers and the two number sources through direct calls, with no
 * World behind them. Results that must be the target itself are compared exactly, while those that
 * may round get a tolerance. The seeded source is tested for repeatable sequences, the fixed one
 * for handing back its list in order and throwing when it cannot serve a draw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/maths.h"
#include "engine/random_source.h"

using namespace zen;

TEST(Maths, SmoothStepIsExactlyTheTargetFromOneOn) {
    for (float t : {1.f, 1.0001f, 3.f}) EXPECT_EQ(SmoothStep(-2.3456789f, 7.654321f, t), 7.654321f);
    EXPECT_EQ(SmoothStep(1.f, 5.f, 0.f), 1.f);
    EXPECT_FLOAT_EQ(SmoothStep(0.f, 1.f, 0.5f), 0.5f);
}

TEST(Maths, MoveTowardsReturnsTheTargetItselfWithinOneStep) {
    Vec3 target{0.1f, 2.7f, -0.3f};
    EXPECT_EQ(MoveTowards({0.1f, 2.0f, -0.3f}, target, 0.7000001f), target);
    EXPECT_EQ(MoveTowards(target, target, 0.f), target);
    // The target is 5 away, so a step of 1 lands on (3/5, 4/5, 0).
    Vec3 step = MoveTowards({0, 0, 0}, {3, 4, 0}, 1.f);
    EXPECT_NEAR(step.x, 0.6f, 1e-6);
    EXPECT_NEAR(step.y, 0.8f, 1e-6);
}

TEST(Maths, NearEqualityAtOneHundredThousandth) {
    EXPECT_TRUE(NearlyEqual({0, 0, 0}, {0.0000099f, 0, 0}));
    EXPECT_FALSE(NearlyEqual({0, 0, 0}, {0.0000101f, 0, 0}));
    EXPECT_TRUE(NearlyEqual({5, 5, 0}, {5, 5, 0}));
}

TEST(Maths, SlerpTurnsDirectionAndBlendsLength) {
    Vec3 a{1, 0, 0}, b{0, 2, 0};
    // Half the right angle is 45 degrees and the length halfway from 1 to 2 is 1.5; a straight
    // blend would give (0.5, 1), only about 1.12 long.
    Vec3 half = Slerp(a, b, 0.5f);
    EXPECT_NEAR(half.Length(), 1.5f, 1e-5);
    EXPECT_NEAR(std::atan2(half.y, half.x), 3.14159265f / 4, 1e-5);
    EXPECT_EQ(Slerp(a, b, 1.f).y, 2.f);
    Vec3 over = Slerp(a, b, 2.f);  // clamped
    EXPECT_NEAR(over.x, 0.f, 1e-6);
    EXPECT_NEAR(over.y, 2.f, 1e-6);
}

TEST(RandomSourceTest, SameSeedSameSequenceAndKnownValues) {
    SeededRandom a(42), b(42), c(43);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.Range(0, 7));
        vb.push_back(b.Range(0, 7));
        vc.push_back(c.Range(0, 7));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    for (int v : va) {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
    }
    // Pinned, so any compiler or target that deals differently fails here.
    SeededRandom pinned(1);
    std::vector<int> first;
    for (int i = 0; i < 8; ++i) first.push_back(pinned.Range(0, 100));
    EXPECT_EQ(first, (std::vector<int>{51, 58, 39, 5, 28, 62, 53, 17}));
}

TEST(RandomSourceTest, FixedDrawsRunOutWithAClearError) {
    FixedDraws d({2, 0});
    EXPECT_EQ(d.Range(0, 3), 2);
    EXPECT_EQ(d.Range(0, 3), 0);
    EXPECT_THROW(d.Range(0, 3), DrawsExhausted);
    FixedDraws bad({5});
    EXPECT_THROW(bad.Range(0, 4), DrawOutOfRange);
}
