// Packing a frame's pictures onto atlas pages: blocks that never overlap, mipmapped ones on their
// grid, borders that copy the edges, and a frame's quads mapped onto the texels their picture
// landed on, so a scene of many pictures is a few draw calls.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/common/memory_resources.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/font_atlas.h"
#include "platform/render/sprite_atlas.h"

using namespace zen;

namespace {

struct Block {
    AtlasPlace at;
    int w, h;
};

bool Overlap(const Block& a, const Block& b) {
    return a.at.page == b.at.page && a.at.x < b.at.x + b.w && b.at.x < a.at.x + a.w && a.at.y < b.at.y + b.h && b.at.y < a.at.y + a.h;
}

// Pictures by resource path, each one colour, opaque.
struct FakeResources : MemoryResources {
    int loads = 0;
    void Add(const std::string& sprite, int w, int h, uint8_t grey) {
        Picture p;
        p.width = w;
        p.height = h;
        p.rgba.assign(static_cast<size_t>(w * h) * 4, grey);
        for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
        pictures[SpriteResourcePath(sprite)] = p;
    }
    Picture LoadPicture(const std::string& path) override {
        ++loads;
        return MemoryResources::LoadPicture(path);
    }
};

Quad Drawn(TextureId t, float x, float y, float w, float h) {
    Quad q;
    q.texture = t;
    q.x0 = x;
    q.y0 = y;
    q.x1 = x + w;
    q.y1 = y + h;
    return q;
}

}  // namespace

// Random sizes of both kinds: every block inside its page, clear of the corner and of every other
// block, mipmapped ones on the grid; a full page opens another; a block larger than a page gets a
// page of its own.
TEST(AtlasPacker, BlocksStayInsideTheirPageAndApart) {
    AtlasPacker packer(512);
    std::mt19937 rng(3);
    std::vector<Block> blocks;
    for (int i = 0; i < 300; ++i) {
        bool mip = rng() % 2;
        int w = 1 + static_cast<int>(rng() % 150), h = 1 + static_cast<int>(rng() % 150);
        AtlasPlace at = packer.Place(w, h, mip);
        const AtlasPage& page = packer.Pages()[at.page];
        ASSERT_TRUE(page.packed);
        ASSERT_EQ(page.mipmapped, mip);
        if (mip) {
            EXPECT_EQ(at.x % AtlasPacker::kMipGrid, 0);
            EXPECT_EQ(at.y % AtlasPacker::kMipGrid, 0);
        }
        EXPECT_LE(at.x + w, page.width);
        EXPECT_LE(at.y + h, page.height);
        EXPECT_FALSE(at.x < AtlasPacker::kCorner && at.y < AtlasPacker::kCorner) << "the white corner is taken";
        Block b{at, w, h};
        for (const Block& other : blocks) ASSERT_FALSE(Overlap(b, other)) << "block " << i;
        blocks.push_back(b);
    }
    EXPECT_GT(packer.Pages().size(), 4u);

    EXPECT_FALSE(packer.Fits(513, 10));
    EXPECT_FALSE(packer.Fits(10, 512));  // the corner row is taken on every page
    uint32_t own = packer.OwnPage(600, 300, true);
    EXPECT_EQ(packer.Pages()[own].width, 600);
    EXPECT_FALSE(packer.Pages()[own].packed);
    AtlasPlace after = packer.Place(10, 10, true);
    EXPECT_NE(after.page, own) << "nothing else goes on a picture's own page";
}

TEST(AtlasPacker, SmallPicturesShareOnePage) {
    AtlasPacker packer(2048);
    for (int i = 0; i < 40; ++i) packer.Place(128 + 32, 128 + 32, true);  // a level's balls and icons, bordered
    EXPECT_EQ(packer.Pages().size(), 1u);
}

TEST(AtlasBorder, HalfSizeAveragesWhatEachTexelCovers) {
    Picture p;
    p.width = 2;
    p.height = 2;
    p.rgba = {0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 31, 31, 31, 31};
    Picture h = HalfSize(p);
    ASSERT_EQ(h.width, 1);
    ASSERT_EQ(h.height, 1);
    EXPECT_EQ(h.rgba[0], 15) << "(0 + 10 + 20 + 31) / 4, rounded";
    p.width = 1;
    p.height = 4;  // one column: pairs down it
    h = HalfSize(p);
    ASSERT_EQ(h.width, 1);
    ASSERT_EQ(h.height, 2);
    EXPECT_EQ(h.rgba[0], 5);
    EXPECT_EQ(h.rgba[4], 26);
}

TEST(AtlasBorder, CopiesTheNearestEdgeTexel) {
    Picture p;
    p.width = 2;
    p.height = 2;
    p.rgba = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
    Picture b = AddBorder(p, 1);
    ASSERT_EQ(b.width, 4);
    ASSERT_EQ(b.height, 4);
    const int expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(b.rgba[static_cast<size_t>(y * 4 + x) * 4], expected[y][x]) << x << "," << y;
}

struct SpriteAtlasTest : ::testing::Test {
    FakeResources resources;
    TextureNames names;
    FontAtlas font;  // not loaded: the font texture is then missing
    std::vector<std::string> logged;
    SpriteAtlas atlas{names, resources, font, [this](const std::string& l) { logged.push_back(l); }, 1024};
    DrawList list, mapped;

    void SetUp() override { list.Clear(540, 960); }
    const SpriteAtlas::Upload* UploadOnPage(uint32_t page, int w, int h, int level = 0) {
        for (const auto& u : atlas.Uploads())
            if (u.page == page && u.level == level && u.texels.width == w && u.texels.height == h) return &u;
        return nullptr;
    }
};

// A quad's texture coordinates land on its picture's texels inside the border: the picture's
// corners map to its block's inner corners, and a sub-rectangle maps inside them.
TEST_F(SpriteAtlasTest, QuadsLandOnTheirPicturesTexels) {
    resources.Add("bg", 540, 960, 10);    // drawn at its size: a plain page, one-texel border
    resources.Add("ball", 128, 128, 20);  // drawn at a third: mipmapped, powers of two, wide border
    resources.Add("bar", 100, 30, 30);    // drawn at its size, half of it
    TextureId bg = names.Id("bg"), ball = names.Id("ball"), bar = names.Id("bar");
    list.Add(Drawn(bg, 0, 0, 540, 960));
    list.Add(Drawn(ball, 10, 10, 40, 40));
    Quad half = Drawn(bar, 100, 100, 50, 30);
    half.u1 = 0.5f;
    list.Add(half);
    atlas.Prepare(list);
    atlas.Map(list, mapped);
    ASSERT_EQ(mapped.quads.size(), 3u);

    const Quad& mb = mapped.quads[0];
    const AtlasPage& plain = atlas.Pages()[mb.texture];
    EXPECT_FALSE(plain.mipmapped);
    const auto* u = UploadOnPage(mb.texture, 542, 962);
    ASSERT_NE(u, nullptr);
    EXPECT_FLOAT_EQ(mb.u0 * static_cast<float>(plain.width), static_cast<float>(u->x + 1));
    EXPECT_FLOAT_EQ(mb.v1 * static_cast<float>(plain.height), static_cast<float>(u->y + 1 + 960));
    EXPECT_EQ(u->texels.rgba[0], 10) << "the border copies the picture";

    const Quad& ml = mapped.quads[1];
    const AtlasPage& mip = atlas.Pages()[ml.texture];
    EXPECT_TRUE(mip.mipmapped);
    int border = AtlasPacker::kMipGrid;
    u = UploadOnPage(ml.texture, 128 + 2 * border, 128 + 2 * border);
    ASSERT_NE(u, nullptr);
    EXPECT_FLOAT_EQ(ml.u0 * static_cast<float>(mip.width), static_cast<float>(u->x + border));
    EXPECT_FLOAT_EQ(ml.u1 * static_cast<float>(mip.width), static_cast<float>(u->x + border + 128));
    // Its own levels down to 4, each with a border of that level's edge, on the same spot.
    for (int level = 1; level < SpriteAtlas::kOwnLevels; ++level) {
        const auto* lu = UploadOnPage(ml.texture, (128 + 2 * border) >> level, (128 + 2 * border) >> level, level);
        ASSERT_NE(lu, nullptr) << "level " << level;
        EXPECT_EQ(lu->x, u->x >> level);
        EXPECT_EQ(lu->y, u->y >> level);
        EXPECT_EQ(lu->texels.rgba[0], 20);
    }
    // The page's deeper levels, whole, down to one texel.
    EXPECT_NE(UploadOnPage(ml.texture, 1, 1, 10), nullptr);

    const Quad& mh = mapped.quads[2];
    EXPECT_EQ(mh.texture, mb.texture) << "art drawn at its size shares the plain page";
    u = UploadOnPage(mh.texture, 102, 32);
    ASSERT_NE(u, nullptr);
    EXPECT_FLOAT_EQ(mh.u1 * static_cast<float>(plain.width), static_cast<float>(u->x + 1 + 50));
    EXPECT_EQ(mh.x0, 100.f);
    EXPECT_EQ(mh.colour.a, 1.f);
}

// Plain rectangles take the page of the quad before them and sample the white corner; a missing
// picture's quads are left out, reported and looked for once; many pictures are one draw call.
TEST_F(SpriteAtlasTest, AFrameOfManyPicturesIsOneRunPerPage) {
    std::vector<TextureId> ids;
    for (int i = 0; i < 30; ++i) {
        std::string name = "icon" + std::to_string(i);
        resources.Add(name, 128, 128, static_cast<uint8_t>(i));
        ids.push_back(names.Id(name));
    }
    TextureId missing = names.Id("nothing");
    for (int frame = 0; frame < 2; ++frame) {
        list.Clear(540, 960);
        for (size_t i = 0; i < ids.size(); ++i) {
            float x = static_cast<float>(i % 10) * 50, y = static_cast<float>(i / 10) * 50;
            list.Add(Drawn(kWhiteTexture, x, y, 48, 48));  // a backing under each icon
            list.Add(Drawn(ids[i], x, y, 48, 48));
            list.Add(Drawn(missing, x, y, 10, 10));
        }
        atlas.Prepare(list);
        atlas.Map(list, mapped);
    }
    EXPECT_EQ(mapped.quads.size(), 60u);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(resources.loads, 31);
    const Quad& white = mapped.quads[0];
    const AtlasPage& page = atlas.Pages()[white.texture];
    EXPECT_EQ(white.u0, white.u1);
    EXPECT_FLOAT_EQ(white.u0 * static_cast<float>(page.width), AtlasPacker::kCorner / 2.f);
    size_t corners = 0;
    for (const auto& u : atlas.Uploads())
        if (u.level == 0 && u.x == 0 && u.y == 0 && u.texels.width == AtlasPacker::kCorner) {
            ++corners;
            EXPECT_EQ(u.texels.rgba[0], 255);
        }
    EXPECT_EQ(corners, atlas.Pages().size()) << "every packed page has its white corner";

    BatchPlan plan;
    plan.Plan(mapped);
    EXPECT_EQ(plan.Runs().size(), atlas.Pages().size());
    EXPECT_LE(atlas.Pages().size(), 3u);
}

// A screen prepared a band of a picture a call (a slow phone spreads it over frames) ends up with
// the same pages, places and uploads as one call that prepares it all, and says when it is done.
TEST_F(SpriteAtlasTest, PreparedABandAtATimeEndsUpAsInOneGo) {
    FakeResources other;
    TextureNames otherNames;
    SpriteAtlas whole{otherNames, other, font, nullptr, 1024};
    const std::vector<std::tuple<std::string, int, int, float>> art = {
        {"bg", 540, 960, 540}, {"ball", 128, 128, 40}, {"panel", 600, 700, 200}, {"bar", 100, 30, 100}, {"icon", 128, 128, 128}};
    DrawList otherList;
    otherList.Clear(540, 960);
    for (const auto& [name, w, h, drawn] : art) {
        resources.Add(name, w, h, static_cast<uint8_t>(w));
        other.Add(name, w, h, static_cast<uint8_t>(w));
        list.Add(Drawn(kWhiteTexture, 0, 0, 10, 10));
        list.Add(Drawn(names.Id(name), 0, 0, drawn, drawn * static_cast<float>(h) / static_cast<float>(w)));
        otherList.Add(Drawn(kWhiteTexture, 0, 0, 10, 10));
        otherList.Add(Drawn(otherNames.Id(name), 0, 0, drawn, drawn * static_cast<float>(h) / static_cast<float>(w)));
    }
    whole.Prepare(otherList);

    int calls = 0;
    while (!atlas.PrepareSome(list, [] { return true; })) ASSERT_LT(++calls, 400);
    // When the time is always up a call does one band of one picture: the tall ones take several.
    EXPECT_GT(calls + 1, static_cast<int>(art.size()));
    EXPECT_EQ(resources.loads, static_cast<int>(art.size()));
    EXPECT_TRUE(atlas.PrepareSome(list, [] { return true; })) << "nothing left to do";
    EXPECT_EQ(resources.loads, static_cast<int>(art.size()));

    ASSERT_EQ(atlas.Pages().size(), whole.Pages().size());
    for (size_t p = 0; p < whole.Pages().size(); ++p) {
        EXPECT_EQ(atlas.Pages()[p].width, whole.Pages()[p].width);
        EXPECT_EQ(atlas.Pages()[p].mipmapped, whole.Pages()[p].mipmapped);
        EXPECT_EQ(atlas.Pages()[p].packed, whole.Pages()[p].packed);
    }
    DrawList wholeMapped;
    atlas.Map(list, mapped);
    whole.Map(otherList, wholeMapped);
    ASSERT_EQ(mapped.quads.size(), wholeMapped.quads.size());
    for (size_t i = 0; i < mapped.quads.size(); ++i) {
        EXPECT_EQ(mapped.quads[i].texture, wholeMapped.quads[i].texture) << i;
        EXPECT_EQ(mapped.quads[i].u0, wholeMapped.quads[i].u0) << i;
        EXPECT_EQ(mapped.quads[i].v0, wholeMapped.quads[i].v0) << i;
    }
    // The same texels went up to the same places; the deep levels of a page may go up again
    // after each picture, so only the last upload of each level and spot counts.
    std::map<std::tuple<uint32_t, int, int, int>, std::vector<uint8_t>> spread, oneGo;
    for (const auto& u : atlas.Uploads()) spread[{u.page, u.level, u.x, u.y}] = u.texels.rgba;
    for (const auto& u : whole.Uploads()) oneGo[{u.page, u.level, u.x, u.y}] = u.texels.rgba;
    EXPECT_TRUE(spread == oneGo);
}

// A picture begun for one screen is finished and placed even when the next frame's list no
// longer draws it: it never stays tried but missing.
TEST_F(SpriteAtlasTest, APictureBegunForAnotherListIsFinished) {
    resources.Add("panel", 600, 700, 40);
    resources.Add("icon", 128, 128, 50);
    list.Add(Drawn(names.Id("panel"), 0, 0, 200, 233));
    EXPECT_FALSE(atlas.PrepareSome(list, [] { return true; }));
    DrawList other;
    other.Clear(540, 960);
    other.Add(Drawn(names.Id("icon"), 0, 0, 128, 128));
    int calls = 0;
    while (!atlas.PrepareSome(other, [] { return true; })) ASSERT_LT(++calls, 100);
    atlas.Map(list, mapped);
    EXPECT_EQ(mapped.quads.size(), 1u) << "the panel was placed";
    atlas.Map(other, mapped);
    EXPECT_EQ(mapped.quads.size(), 1u) << "and the icon";
}

// Frames noted while their pictures wait (a slow phone holds them back) and prepared later come
// out as each frame's own Prepare would have made them: a picture is loaded for the first frame
// that showed it (here drawn small, so mipmapped, though the next frame draws it whole).
TEST_F(SpriteAtlasTest, NotedFramesArePreparedAsFrameByFrame) {
    FakeResources other;
    TextureNames otherNames;
    SpriteAtlas framed{otherNames, other, font, nullptr, 1024};
    for (auto* r : {&resources, &other}) {
        r->Add("panel", 600, 700, 40);
        r->Add("icon", 128, 128, 50);
    }
    const auto frames = [](TextureNames& n) {
        std::vector<DrawList> lists(2);
        for (auto& l : lists) l.Clear(540, 960);
        lists[0].Add(Drawn(n.Id("panel"), 0, 0, 60, 70));  // scaling in
        lists[1].Add(Drawn(kWhiteTexture, 0, 0, 10, 10));
        lists[1].Add(Drawn(n.Id("icon"), 0, 0, 128, 128));
        lists[1].Add(Drawn(n.Id("panel"), 0, 0, 600, 700));
        return lists;
    };
    const auto mine = frames(names), theirs = frames(otherNames);
    for (const auto& l : theirs) framed.Prepare(l);
    for (const auto& l : mine) {
        EXPECT_FALSE(atlas.Prepared(l));
        atlas.Note(l);
    }
    int calls = 0;
    while (!atlas.PrepareNoted([] { return true; })) ASSERT_LT(++calls, 200);
    EXPECT_TRUE(atlas.Prepared(mine[1]));
    ASSERT_EQ(atlas.Pages().size(), framed.Pages().size());
    for (size_t p = 0; p < framed.Pages().size(); ++p) {
        EXPECT_EQ(atlas.Pages()[p].width, framed.Pages()[p].width) << p;
        EXPECT_EQ(atlas.Pages()[p].mipmapped, framed.Pages()[p].mipmapped) << p;
    }
    EXPECT_TRUE(framed.Pages()[0].mipmapped) << "the panel is loaded for the frame that drew it small";
    DrawList theirMapped;
    atlas.Map(mine[1], mapped);
    framed.Map(theirs[1], theirMapped);
    ASSERT_EQ(mapped.quads.size(), theirMapped.quads.size());
    for (size_t i = 0; i < mapped.quads.size(); ++i) {
        EXPECT_EQ(mapped.quads[i].texture, theirMapped.quads[i].texture) << i;
        EXPECT_EQ(mapped.quads[i].u1, theirMapped.quads[i].u1) << i;
    }
}

// Pictures prepared ahead of their screen (a slow phone's idle menu frames), both kinds or the
// guessed kind only, come out as the screen's own frame would have prepared them, whichever kind
// it wants and was guessed first (a picture whose kind was not guessed is then prepared in the
// frame); a picture already placed is not prepared ahead. Given the screen's list, each picture
// is prepared once, in the kind that list wants, whatever was guessed.
TEST(SpriteAtlasAhead, PicturesPreparedAheadEndUpAsPreparedInTheirFrame) {
    struct Case {
        bool guess, both, shown;
    };
    for (auto [guess, both, shown] : {Case{true, true, false}, Case{false, true, false}, Case{true, false, false},
                                      Case{false, false, false}, Case{true, false, true}, Case{false, true, true}}) {
        SCOPED_TRACE(std::string(guess ? "guessed mipmapped" : "guessed plain") + (both ? ", both kinds" : ", that kind only") +
                     (shown ? ", the screen's list given" : ""));
        FontAtlas font;
        FakeResources mine, theirs;
        TextureNames myNames, theirNames;
        SpriteAtlas ahead{myNames, mine, font, nullptr, 1024}, framed{theirNames, theirs, font, nullptr, 1024};
        const auto screen = [](FakeResources& r, TextureNames& n) {
            r.Add("panel", 600, 700, 40);  // drawn at a third: mipmapped
            r.Add("icon", 128, 128, 50);   // drawn whole: plain
            DrawList l;
            l.Clear(540, 960);
            l.Add(Drawn(n.Id("panel"), 0, 0, 200, 233));
            l.Add(Drawn(n.Id("icon"), 0, 0, 128, 128));
            return l;
        };
        const DrawList myList = screen(mine, myNames), theirList = screen(theirs, theirNames);
        int calls = 0;
        while (!ahead.PrepareAhead(
            {"sprites/panel", "sprites/icon"}, guess, [] { return true; }, both, shown ? &myList : nullptr))
            ASSERT_LT(++calls, 200);
        EXPECT_GT(calls, 2) << "a band a call";
        const int asked = shown ? 2 : both ? 4 : 2;
        EXPECT_EQ(mine.loads, asked) << "each picture for each kind asked for";
        ahead.Prepare(myList);
        framed.Prepare(theirList);
        EXPECT_EQ(mine.loads, shown || both ? asked : 3) << "the frame prepared again only the picture whose kind was not guessed";

        ASSERT_EQ(ahead.Pages().size(), framed.Pages().size());
        for (size_t p = 0; p < framed.Pages().size(); ++p) EXPECT_EQ(ahead.Pages()[p].mipmapped, framed.Pages()[p].mipmapped) << p;
        std::map<std::tuple<uint32_t, int, int, int>, std::vector<uint8_t>> mineUp, theirsUp;
        for (const auto& u : ahead.Uploads()) mineUp[{u.page, u.level, u.x, u.y}] = u.texels.rgba;
        for (const auto& u : framed.Uploads()) theirsUp[{u.page, u.level, u.x, u.y}] = u.texels.rgba;
        EXPECT_TRUE(mineUp == theirsUp);

        EXPECT_TRUE(ahead.PrepareAhead({"sprites/panel", "sprites/icon"}, guess, [] { return true; }));
        EXPECT_EQ(mine.loads, shown || both ? asked : 3) << "placed already";
    }
}
