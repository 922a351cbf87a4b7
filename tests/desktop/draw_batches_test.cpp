// Submitting a frame: quads grouped into texture runs without changing what covers what, and an
// unchanged picture not drawn again.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/draw_list.h"

using namespace zen;

namespace {

// The smaller corner goes first: Overlap's test relies on x0 < x1 and y0 < y1.
Quad At(TextureId t, float x0, float y0, float x1, float y1) {
    Quad q;
    q.texture = t;
    q.x0 = x0;
    q.y0 = y0;
    q.x1 = x1;
    q.y1 = y1;
    return q;
}

// Plans the quads from scratch and returns the submission order: entry k is the index, in the
// given vector, of the quad drawn k-th. The number of texture runs comes back through runs.
std::vector<uint32_t> OrderOf(const std::vector<Quad>& quads, size_t& runs) {
    DrawList list;
    list.quads = quads;
    BatchPlan plan;
    plan.Plan(list);
    runs = plan.Runs().size();
    return plan.Order();
}

// The comparisons are strict, so 0..10 and 10..20 do not overlap (10 < 10 is false). The plan
// treats touching edges the same way, as one of the cases below checks.
bool Overlap(const Quad& a, const Quad& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

TEST(BatchPlan, AQuadJoinsItsTexturesRunOnlyPastQuadsItDoesNotOverlap) {
    const struct {
        const char* what;
        std::vector<Quad> quads;
        // Indices into quads. In the last case quad 4 moves back past quad 3, which it does not
        // touch, and joins quad 2. It could also reach quad 0, but the later run is taken, so the
        // runs have textures 1, 2, 1, 3: four of them.
        std::vector<uint32_t> order;
        size_t runs;
    } cases[] = {
        {"apart: the third joins the first", {At(1, 0, 0, 10, 10), At(2, 20, 0, 30, 10), At(1, 40, 0, 50, 10)}, {0, 2, 1}, 2},
        {"over the second: it stays on top", {At(1, 0, 0, 10, 10), At(2, 20, 0, 30, 10), At(1, 25, 5, 35, 15)}, {0, 1, 2}, 3},
        {"edges touching are not overlapping", {At(1, 0, 0, 10, 10), At(2, 10, 0, 20, 10), At(1, 20, 0, 30, 10)}, {0, 2, 1}, 2},
        {"the latest run of its texture, not an earlier one",
         {At(1, 0, 0, 10, 10), At(2, 0, 0, 10, 10), At(1, 0, 0, 10, 10), At(3, 50, 0, 60, 10), At(1, 20, 0, 30, 10)},
         {0, 1, 2, 4, 3},
         4},
    };
    for (auto& c : cases) {
        size_t runs = 0;
        EXPECT_EQ(OrderOf(c.quads, runs), c.order) << c.what;
        EXPECT_EQ(runs, c.runs) << c.what;
    }
}

// Random scenes: every quad is submitted once, and any two that overlap keep their order.
TEST(BatchPlan, OverlappingQuadsKeepTheirOrderInRandomScenes) {
    std::mt19937 rng(5);
    // Quads up to 30 wide on a field of about 100 cover each other often, so the order check has
    // many pairs to work on.
    std::uniform_real_distribution<float> pos(0, 100), size(1, 30);
    for (int scene = 0; scene < 200; ++scene) {
        std::vector<Quad> quads;
        for (int i = 0; i < 60; ++i) {
            float x = pos(rng), y = pos(rng);
            quads.push_back(At(static_cast<TextureId>(rng() % 6), x, y, x + size(rng), y + size(rng)));
        }
        size_t runs = 0;
        auto order = OrderOf(quads, runs);
        ASSERT_EQ(order.size(), quads.size());
        // Inverts the order: at[i] is the place where quad i is submitted. The fill value
        // quads.size() means not seen; as the order is as long as the list, finding every quad
        // also rules out duplicates.
        std::vector<size_t> at(quads.size(), quads.size());
        for (size_t k = 0; k < order.size(); ++k) at[order[k]] = k;
        for (size_t i = 0; i < quads.size(); ++i) {
            ASSERT_LT(at[i], quads.size()) << "quad " << i << " is never submitted";
            for (size_t j = i + 1; j < quads.size(); ++j) {
                if (Overlap(quads[i], quads[j])) { ASSERT_LT(at[i], at[j]) << "scene " << scene << ": " << i << " over " << j; }
            }
        }
    }
}

TEST(RedrawGate, OnlyAChangedPictureOrAStaleOneIsDrawn) {
    RedrawGate gate(1.0);
    DrawList list;
    list.Clear(100, 200);
    list.Add(At(1, 0, 0, 10, 10));
    EXPECT_TRUE(gate.NeedsDraw(list, 0.0)) << "the first frame";
    EXPECT_FALSE(gate.NeedsDraw(list, 0.5)) << "the same picture";
    // The quad changes inside the same list object, so the gate has to compare with what it
    // remembered from the last draw.
    list.quads[0].x1 = 11;
    EXPECT_TRUE(gate.NeedsDraw(list, 0.6)) << "a quad moved";
    EXPECT_FALSE(gate.NeedsDraw(list, 0.7));
    // The same quad is added again, so only the width, 100 to 120, differs.
    list.Clear(120, 200);
    list.Add(At(1, 0, 0, 11, 10));
    EXPECT_TRUE(gate.NeedsDraw(list, 0.8)) << "the surface was resized";
    // The age counts from the draw at 0.8: at 1.7 it is 0.9 s, still fresh, and at 1.8 it reaches
    // the limit of 1.0.
    EXPECT_FALSE(gate.NeedsDraw(list, 1.7));
    EXPECT_TRUE(gate.NeedsDraw(list, 1.8)) << "a second since the last draw";
    // The time since the draw at 1.8 is negative here, so an age check alone would hold the
    // picture back.
    EXPECT_TRUE(gate.NeedsDraw(list, 0.1)) << "the clock went back (a new world)";
}
