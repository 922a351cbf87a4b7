// Text as the game stores it: UTF-8, the Persian panel texts already shaped and in visual order.
#include <fstream>
#include <iterator>
#include <vector>

#include "draw_fixture.h"

namespace {

// The result panel's texts, byte for byte as the board sets them.
const char* const kPanelTexts[] = {"ﯼﺪﺷ ﻩﺪﻧﺮﺑ", "ﯼﺪﻌﺑ ﻪﻠﺣﺮﻣ", "ﯽﺘﺧﺎﺑ", "ﺩﺪﺠﻣ ﻉﻭﺮﺷ"};

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
    struct Case {
        std::string text;
        std::vector<uint32_t> cps;
    };
    const Case cases[] = {
        {"A1", {'A', '1'}},
        {"\xd8\xa8", {0x0628}},
        {"\xef\xbb\xb2", {0xFEF2}},
        {"\xf0\x9f\x98\x80", {0x1F600}},
        {"\xd8", {0xFFFD}},                    // cut short
        {"\xffZ", {0xFFFD, 'Z'}},              // never valid
        {"\xe0\x41\x42", {0xFFFD, 'A', 'B'}},  // a lead byte without its continuation
    };
    for (auto& c : cases) EXPECT_EQ(zen::DecodeUtf8(c.text), c.cps) << c.text;
}

TEST_F(DrawFixture, TheAtlasHoldsEveryGlyphOfThePanelTextsAndDigits) {
    for (const char* text : kPanelTexts) {
        for (uint32_t cp : zen::DecodeUtf8(text)) {
            if (cp != ' ') { EXPECT_NE(font.Find(cp), nullptr) << std::hex << cp; }
        }
    }
    for (uint32_t cp = '0'; cp <= '9'; ++cp) EXPECT_NE(font.Find(cp), nullptr);
    EXPECT_NE(font.Find(0x06F5), nullptr);  // Persian five
    EXPECT_EQ(font.Find(0x4E00), nullptr);  // nothing the game does not show
    EXPECT_GT(font.Width() * font.Height(), 0);
}

void ExpectTheSameAtlas(const zen::FontAtlas& got, const zen::FontAtlas& want) {
    ASSERT_EQ(got.GlyphCount(), want.GlyphCount());
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    EXPECT_TRUE(got.Coverage() == want.Coverage());
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{0xFEF2}, uint32_t{0x06F5}, uint32_t{0xFFFD}}) {
        const auto *a = got.Find(cp), *b = want.Find(cp);
        ASSERT_TRUE(a && b) << std::hex << cp;
        EXPECT_EQ(a->advance, b->advance) << std::hex << cp;
        EXPECT_EQ(a->x0, b->x0) << std::hex << cp;
        EXPECT_EQ(a->u0, b->u0) << std::hex << cp;
        EXPECT_EQ(a->v1, b->v1) << std::hex << cp;
    }
}

// The shipped font is cut to the atlas's glyphs: it must bake exactly the atlas of the whole font.
TEST_F(DrawFixture, TheCutFontBakesTheSameAtlasAsTheWholeFont) {
    zen::FontAtlas whole;
    std::string error;
    ASSERT_TRUE(whole.Load(ZENTREL_FONT_SOURCE, error)) << error;
    ExpectTheSameAtlas(font, whole);
}

// A page bakes the font a few glyphs a frame: the same atlas as in one go.
TEST_F(DrawFixture, TheFontBakedAFewGlyphsAStepIsTheAtlasBakedInOneGo) {
    std::ifstream in(std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    zen::FontAtlas stepped;
    zen::FontBake bake(stepped, ttf, "DejaVuSans-Bold.ttf");
    int steps = 1;
    for (; !bake.Step([] { return true; }); ++steps) ASSERT_FALSE(stepped.Loaded()) << "loaded before the last step";
    EXPECT_EQ(bake.Error(), "");
    EXPECT_GT(steps, 50);
    ExpectTheSameAtlas(stepped, font);
    zen::FontAtlas damaged;
    zen::FontBake refused(damaged, std::vector<unsigned char>(ttf.begin(), ttf.begin() + 100), "cut.ttf");
    EXPECT_TRUE(refused.Step([] { return true; }));
    EXPECT_NE(refused.Error().find("cut.ttf"), std::string::npos) << refused.Error();
    EXPECT_FALSE(damaged.Loaded());
}

TEST_F(DrawFixture, PanelTextIsDrawnLeftToRightInStoredOrderWithoutShaping) {
    const std::string text = kPanelTexts[0];
    auto cps = zen::DecodeUtf8(text);
    zen::DrawList line;
    line.Clear(1080, 1920);
    font.AddLine(line, text, 84, 540, 300, {1, 1, 1, 1});
    size_t q = 0;
    float previous = -1;
    for (uint32_t cp : cps) {
        const auto* g = font.Find(cp);
        ASSERT_NE(g, nullptr);
        if (g->x1 <= g->x0) continue;  // the space
        ASSERT_LT(q, line.quads.size());
        const zen::Quad& quad = line.quads[q++];
        // Each glyph is the stored code point's own picture, placed after the one before it.
        EXPECT_NEAR(quad.u0, g->u0, 1e-6);
        EXPECT_NEAR(quad.v0, g->v0, 1e-6);
        EXPECT_GT(quad.x0, previous);
        previous = quad.x0;
    }
    EXPECT_EQ(q, line.quads.size());
    EXPECT_NEAR(font.Measure(text, 168), 2 * font.Measure(text, 84), 1e-3);
}

TEST_F(DrawFixture, AGlyphTheFontLacksShowsTheReplacementMark) {
    zen::DrawList line;
    line.Clear(100, 100);
    font.AddLine(line, "\xe4\xb8\x80", 40, 50, 50, {1, 1, 1, 1});  // U+4E00
    ASSERT_EQ(line.quads.size(), 1u);
    EXPECT_NEAR(line.quads[0].u0, font.Find(0xFFFD)->u0, 1e-6);
}

}  // namespace
