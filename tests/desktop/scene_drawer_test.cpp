// What the renderer draws from the engine's state, checked on the draw list (no GPU needed).
#include "draw_fixture.h"

namespace {

using zen::Quad;

// The lower order is drawn first and ties keep creation order: b (order 0) precedes a and c (both
// 1) although a was created before it.
TEST_F(DrawFixture, SpritesGoByOrderThenCreationAndFollowTheCamera) {
    Sprite("a", "ball_red", {1, 2, 0}, 1)->width = 2;
    Sprite("b", "ball_green", {0, 0, 0}, 0);
    Sprite("c", "ball_blue", {0, 0, 0}, 1);
    // Three separate ways to be left out of the list: an inactive object, a disabled component,
    // and an active object under an inactive parent.
    Sprite("hidden", "ball_gray", {0, 0, 0})->Object().SetActive(false);
    Sprite("off", "ball_yellow", {0, 0, 0})->enabled = false;
    auto parent = world.CreateObject("parent");
    parent->SetActive(false);
    Sprite("child", "ball_purple", {0, 0, 0})->Object().SetParent(parent);
    Build();

    // An assert rather than an expect, because the lines below index the list and must not run on
    // a shorter one.
    ASSERT_EQ(list.quads.size(), 3u);
    EXPECT_EQ(TextureOf(list.quads[0]), "ball_green");
    EXPECT_EQ(TextureOf(list.quads[1]), "ball_red");
    EXPECT_EQ(TextureOf(list.quads[2]), "ball_blue");
    const Quad& a = list.quads[1];
    EXPECT_NEAR((a.x0 + a.x1) / 2, 540 + Ppu(), 0.01);
    // World y runs up and screen y runs down, so y = 2 lands two units above the screen's middle,
    // at 960 - 2 * Ppu().
    EXPECT_NEAR((a.y0 + a.y1) / 2, 960 - 2 * Ppu(), 0.01);
    EXPECT_NEAR(a.x1 - a.x0, 2 * Ppu(), 0.01);
    EXPECT_NEAR(a.y1 - a.y0, Ppu(), 0.01);
}

TEST_F(DrawFixture, SpriteSizeFollowsTheWorldScaleAndAlpha) {
    auto parent = world.CreateObject("style");
    parent->localScale = {0.5f, 0.5f, 1};
    auto r = Sprite("ball", "ball_red", {2, 0, 0});
    r->Object().SetParent(parent);
    r->alpha = 0.25f;
    Build();
    ASSERT_EQ(list.quads.size(), 1u);
    // A sprite one unit wide under a parent scaled by 0.5 covers half a unit. Only size and alpha
    // are checked here, not where reparenting leaves the sprite.
    EXPECT_NEAR(list.quads[0].x1 - list.quads[0].x0, 0.5f * Ppu(), 0.01);
    EXPECT_FLOAT_EQ(list.quads[0].colour.a, 0.25f);
}

TEST_F(DrawFixture, UiComesAfterTheWorldInCreationOrderWithPanelAlphaMultiplied) {
    auto panel = UiImage("panel", "panel", 540, 960, 400, 400);
    // The group's alpha multiplies the panel's own image as well as its children: the panel shows
    // 0.5 and the icon 0.8 * 0.5 = 0.4. The dim rectangle is outside the panel and takes no part
    // in this.
    panel->Object().Add<zen::PanelGroup>()->alpha = 0.5f;
    UiImage("icon", "star", 540, 960, 100, 100, panel->ObjectRef())->a = 0.8f;
    UiImage("off", "star", 540, 960, 100, 100, panel->ObjectRef())->enabled = false;
    auto dim = UiImage("dim", "", 540, 960, 1080, 1920);
    dim->r = dim->g = dim->b = 0;
    dim->a = 0.5f;
    Sprite("world", "ball_red", {0, 0, 0}, 100);  // created last, still under every UI element
    Build();

    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_EQ(TextureOf(list.quads[0]), "ball_red");
    EXPECT_EQ(TextureOf(list.quads[1]), "panel");
    EXPECT_FLOAT_EQ(list.quads[1].colour.a, 0.5f);
    EXPECT_EQ(TextureOf(list.quads[2]), "star");
    EXPECT_FLOAT_EQ(list.quads[2].colour.a, 0.4f);
    EXPECT_EQ(list.quads[3].texture, zen::kWhiteTexture);  // no sprite: a plain rectangle
    EXPECT_FLOAT_EQ(list.quads[3].colour.r, 0.f);
    // The rect is given by its centre and size, so the left edge is 540 - 400 / 2 = 340 and the
    // top is 960 - 400 / 2 = 760.
    EXPECT_FLOAT_EQ(list.quads[1].x0, 340.f);
    EXPECT_FLOAT_EQ(list.quads[1].y0, 760.f);
}

TEST_F(DrawFixture, APressedButtonShrinksAndDarkensForAMoment) {
    auto image = UiImage("button", "button", 540, 960, 400, 200);
    auto button = image->Object().Add<zen::Button>();
    UiImage("icon", "icon_play", 540, 960, 100, 100, image->ObjectRef());
    world.RunFrame(0.1f);
    button->Press();
    // No frame runs between the press and this build, so the effect has to show at once.
    Build();
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_LT(list.quads[0].x1 - list.quads[0].x0, 400.f);
    EXPECT_LT(list.quads[0].colour.r, 0.9f);
    EXPECT_LT(list.quads[1].x1 - list.quads[1].x0, 100.f);  // its icon goes with it
    // The button shrinks about its own centre, which therefore stays at 540.
    EXPECT_NEAR((list.quads[0].x0 + list.quads[0].x1) / 2, 540.f, 0.01);

    // One step as long as the whole effect must end it, with size and colour back at exactly their
    // full values.
    world.RunFrame(zen::SceneDrawer::kPressSeconds);
    Build();
    EXPECT_FLOAT_EQ(list.quads[0].x1 - list.quads[0].x0, 400.f);
    EXPECT_FLOAT_EQ(list.quads[0].colour.r, 1.f);
}

TEST_F(DrawFixture, AnAnimatorMovesScalesAndFadesItsWholeSubtree) {
    auto panel = UiImage("panel", "panel", 540, 960, 200, 200);
    UiImage("child", "star", 640, 960, 100, 100, panel->ObjectRef());
    auto anim = panel->Object().Add<zen::Animator>();
    zen::AnimState in{"In", 1.f, {}, {}, {}};
    // Each key holds a time, an x and y offset, then scale and alpha. The first gives a centre of
    // 960 - 100 = 860 and a width of 200 * 0.5 = 100.
    in.keys = {{0.f, 0, -100, 0.5f, 0.5f}, {1.f, 0, 0, 1, 1}};
    // The state is copied into the list, so its keys have to be filled in before this line.
    anim->states.push_back(in);
    anim->Play("In");
    Build();
    ASSERT_EQ(list.quads.size(), 2u);
    const Quad& p = list.quads[0];
    const Quad& c = list.quads[1];
    EXPECT_FLOAT_EQ((p.x0 + p.x1) / 2, 540.f);
    EXPECT_FLOAT_EQ((p.y0 + p.y1) / 2, 860.f);  // UI offsets run down the screen, like cy
    EXPECT_FLOAT_EQ(p.x1 - p.x0, 100.f);
    // The child sits 100 to the right of the panel's centre; at half scale that becomes 50, hence
    // 540 + 50 = 590.
    EXPECT_FLOAT_EQ((c.x0 + c.x1) / 2, 590.f);  // scaled about the panel's centre
    EXPECT_FLOAT_EQ((c.y0 + c.y1) / 2, 860.f);
    EXPECT_FLOAT_EQ(c.x1 - c.x0, 50.f);
    EXPECT_FLOAT_EQ(c.colour.a, 0.5f);

    world.RunFrame(2.f);  // held at the last key
    Build();
    EXPECT_FLOAT_EQ((list.quads[0].y0 + list.quads[0].y1) / 2, 960.f);
    EXPECT_FLOAT_EQ(list.quads[1].colour.a, 1.f);
}

TEST_F(DrawFixture, AFramedStateReplacesTheSpriteAndHoldsItsLastFrame) {
    auto r = Sprite("boom", "explosion_0", {0, 0, 0});
    auto anim = r->Object().Add<zen::Animator>();
    // Three frames share 0.6 s, so each one shows for 0.2 s.
    zen::AnimState blast{"Blast", 0.6f, {}, {"explosion_1", "explosion_2", "explosion_3"}, {}};
    anim->states.push_back(blast);
    Build();
    EXPECT_EQ(TextureOf(list.quads.at(0)), "explosion_0");
    anim->Play("Blast");
    // Starting 0.1 s in puts the samples at 0.1, 0.3, 0.5 and 0.7 s: mid-frame, where rounding
    // cannot pick a neighbour, and the last one past the end of the state.
    world.RunFrame(0.1f);
    const char* expected[] = {"explosion_1", "explosion_2", "explosion_3", "explosion_3"};
    for (const char* name : expected) {
        Build();
        EXPECT_EQ(TextureOf(list.quads.at(0)), name);
        world.RunFrame(0.2f);
    }
}

TEST_F(DrawFixture, TextLabelsAreCentredInTheirRectAndReported) {
    auto label = Ui("score", 540, 300, 600, 200)->Add<zen::TextLabel>();
    label->text = "12 3";
    label->size = 80;
    label->r = 0.5f;
    Build();
    ASSERT_EQ(list.quads.size(), 3u);  // the space draws nothing
    for (size_t i = 1; i < list.quads.size(); ++i) EXPECT_GT(list.quads[i].x0, list.quads[i - 1].x0);
    ASSERT_EQ(drawer.Texts().size(), 1u);
    const auto& t = drawer.Texts()[0];
    EXPECT_EQ(t.object, "score");
    // The tolerances leave room for the digits' uneven shapes, as the reported box need not be
    // centred to the pixel.
    EXPECT_NEAR((t.box.left + t.box.right) / 2, 540.f, 6.f);
    EXPECT_NEAR((t.box.top + t.box.bottom) / 2, 300.f, 12.f);
    EXPECT_GT(t.box.bottom - t.box.top, 40.f);
    EXPECT_LT(t.box.bottom - t.box.top, 80.f);
    EXPECT_FLOAT_EQ(list.quads[0].colour.r, 0.5f);
}

// Before the font is baked a text draws nothing, and the list says where its glyphs will go: the
// page places a screen's pictures ahead of its first frame only up to there.
TEST_F(DrawFixture, ATextBeforeTheFontIsBakedMarksWhereItsGlyphsWillGo) {
    UiImage("below", "panel", 540, 960, 400, 400);
    Ui("title", 540, 300, 600, 200)->Add<zen::TextLabel>()->text = "Hi";
    UiImage("above", "star", 540, 960, 100, 100);
    zen::FontAtlas unbaked;
    // This drawer shares the fixture's textures and particles but has a font that was never
    // loaded.
    zen::SceneDrawer early{textures, unbaked, particles};
    early.Build(world, list);
    ASSERT_EQ(list.quads.size(), 2u);
    // One quad, the panel below, comes before the label, so its glyphs would start at index 1.
    EXPECT_EQ(list.textWaiting, 1u);
    Build();
    // The same list is built again with the baked font: the panel, two glyphs for "Hi", then the
    // star pushed back to index 3.
    ASSERT_EQ(list.quads.size(), 4u);
    EXPECT_EQ(TextureOf(list.quads[3]), "star");
    // With no text waiting, the mark must not fall inside the list.
    EXPECT_GE(list.textWaiting, list.quads.size());
}

TEST_F(DrawFixture, UiFollowsTheScreenWidth) {
    world.SetScreen(540, 1200);  // a taller screen at half the width
    auto image = UiImage("bar", "panel", 540, 960, 200, 100);
    Build();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(list.width, 540);
    EXPECT_EQ(list.height, 1200);
    // UI scales by width: 540 / 1080 = 0.5, so a bar 200 wide is drawn 100 wide.
    EXPECT_FLOAT_EQ(list.quads[0].x1 - list.quads[0].x0, 100.f);
    // The bar keeps to the middle of the real height, 1200 / 2 = 600; scaling its y alone would
    // give 960 * 0.5 = 480.
    EXPECT_FLOAT_EQ((list.quads[0].y0 + list.quads[0].y1) / 2, 600.f);  // middle-anchored
}

}  // namespace
