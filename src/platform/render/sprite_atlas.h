#pragma once
// The pictures a frame draws, packed onto a few atlas pages (the CPU half of texture upload), so a
// frame is a handful of draw calls rather than one per picture. Each picture is premultiplied and,
// when drawn below half its size, resized to powers of two for mipmaps, as a texture of its own
// would be; then it gets a border of copies of its edge texels (one texel on a plain page), so
// filtering at its edges reads what a clamped texture of its own would. On a mipmapped page each
// picture brings its own mip levels (2x2 averages), each with a border copied from that level's
// edges (16 texels at level 0, one at level 4), so they match a mipmapped texture of its own; the
// page's deeper levels are averaged from its level 4. The same code runs on the desktop and on
// WebGL 1 (no texture arrays).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/render/atlas_packer.h"
#include "platform/render/draw_list.h"

namespace zen {

class FontAtlas;
class PictureSteps;

// `picture` with `border` texels around it, each a copy of the nearest edge texel.
Picture AddBorder(const Picture& picture, int border);
// The next mip level of a picture: half its size (at least 1), each texel the average of the
// 2x2 (or 2x1) it covers.
Picture HalfSize(const Picture& picture);

// Pages of 1024 texels a side. Pages of 2048 drew a level in 3 calls instead of 6 but held the
// window's memory 56 MiB above textures of their own, where 1024 costs 11 MiB
// (scripts/measure-window-memory.sh): a page that is mostly empty costs its whole size.
inline constexpr int kAtlasPageSide = 1024;

class SpriteAtlas {
public:
    using Logger = std::function<void(const std::string&)>;
    struct Upload {
        uint32_t page;
        int level;  // of the page's mip levels; on a mipmapped page of its own, the backend makes levels above 0
        int x, y;
        Picture texels;  // premultiplied, border included
    };
    static constexpr int kOwnLevels = 5;  // levels 0-4: a picture's own; deeper ones come from the page's level 4

    SpriteAtlas(const TextureNames& names, ResourceLoader& resources, const FontAtlas& font, Logger log, int pageSide);
    ~SpriteAtlas();
    // Only before the first Prepare (the context's largest texture may be smaller).
    void SetPageSide(int side) { packer_.SetPageSide(side); }
    // Loads and places every picture `list` uses that has no place yet. Their texels (a new
    // packed page's white corner block among them) go to the sink as each is made, or else wait
    // in Uploads(). A page is in Pages() before anything is uploaded to it.
    void Prepare(const DrawList& list);
    // The same, a band of rows of a picture at a time until `timeUp` says so (after at least one
    // band): true once every picture `list` uses has been tried, so a caller can spread a new
    // screen over frames. A picture begun in one call is finished first in the next.
    bool PrepareSome(const DrawList& list, const std::function<bool()>& timeUp);
    // Whether every picture `list` uses has been tried (nothing for Prepare to do).
    bool Prepared(const DrawList& list) const;
    // Notes what Prepare(list) would load, each picture with the quad it would be loaded for,
    // after what was noted before and not prepared yet; PrepareNoted then loads it a band at a
    // time: the pages and texels come out as frame by frame Prepare calls would make them.
    void Note(const DrawList& list);
    bool PrepareNoted(const std::function<bool()>& timeUp);
    // Prepares the pictures at `paths` (resource paths, as LoadPicture takes them) a band at a
    // time until `timeUp`, ahead of the frame that first shows them (the idle frames before a
    // screen change), both mipmapped and not, the kind `mipmapped` first (with `otherKindToo`
    // false, that kind only): that frame's Prepare then places them without preparing them
    // again. A picture that `shown` (the list of the screen up now, or about to come up) draws is
    // prepared only in the kind its first quad there wants. True once all are prepared.
    bool PrepareAhead(const std::vector<std::string>& paths, bool mipmapped, const std::function<bool()>& timeUp, bool otherKindToo = true,
                      const DrawList* shown = nullptr);
    // Where texels go: a backend uploads them at once, so a scene's first frame does not hold
    // every picture's copy at the same time.
    void SetSink(std::function<void(const Upload&)> sink) { sink_ = std::move(sink); }
    std::vector<Upload>& Uploads() { return uploads_; }
    const std::vector<AtlasPage>& Pages() const { return packer_.Pages(); }
    // `in` with atlas pages for textures and page coordinates for texture coordinates; the quads
    // of a missing picture are left out. A plain rectangle goes on the page of the quad before it.
    void Map(const DrawList& in, DrawList& out) const;

private:
    struct Slot {
        bool tried = false, placed = false;
        bool noted = false;  // waits in noted_
        uint32_t page = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // With `inSteps` the picture is prepared by StepPicture.
    void Load(TextureId id, const Quad& first, bool inSteps = false);
    // Goes on with the picture in steps, if any, until it is placed (true) or `timeUp`.
    bool StepPicture(const std::function<bool()>& timeUp);
    void BeginSteps(TextureId id, std::unique_ptr<PictureSteps> steps, bool mipmapped);
    // A quad whose picture (or the white corner) is not loaded yet.
    bool StillToLoad(const Quad& q) const;
    // `levelByLevel`: a mipmapped picture's own levels are left for PutNextLevel.
    void Place(TextureId id, Picture prepared, bool mipmapped, bool levelByLevel = false);
    uint32_t PlainRectPage(uint32_t previous) const;
    bool HasPackedPage() const;
    void NotePages(size_t before);
    // Levels 0-4 of a picture (with its border) at (x, y) of a mipmapped packed page: all at
    // once, or begun and then put a level at a time (true while levels remain).
    void PutMipmapped(uint32_t page, int x, int y, Picture prepared, int border);
    void BeginLevels(uint32_t page, int x, int y, Picture prepared, int border);
    bool PutNextLevel();
    void PutDeepLevels();
    void Emit(Upload&& upload);

    const TextureNames& names_;
    ResourceLoader& resources_;
    const FontAtlas& font_;
    Logger log_;
    AtlasPacker packer_;
    std::vector<Slot> slots_;  // by texture id
    std::vector<Upload> uploads_;
    std::unique_ptr<PictureSteps> steps_;  // the picture being prepared a band at a time
    DrawList noted_;                       // one quad per picture noted and not prepared yet
    TextureId stepping_ = 0;
    bool steppingMipmapped_ = false;
    std::function<void(const Upload&)> sink_;
    struct DeepLevels {
        Picture level4;  // the page's level 4, kept to average the deeper levels from
        bool changed = false;
    };
    std::vector<DeepLevels> deep_;  // by page
    struct OwnLevels {
        uint32_t page;
        int x, y, border;
        int next;       // the level to put next
        Picture level;  // the last level made (the prepared picture at first)
    };
    std::optional<OwnLevels> levels_;  // a picture's own levels going up a step at a time
    struct Ahead {
        std::string path;
        bool mipmapped = false;
        int width = 0, height = 0;            // the picture's own size
        std::unique_ptr<PictureSteps> steps;  // until it is prepared
        Picture prepared;
    };
    std::vector<Ahead> ahead_;
    // The picture at `path` prepared ahead, taken out of ahead_ with `mipmapped` as `first` wants
    // it; empty when it was not prepared (or not for that).
    Picture TakeAhead(const std::string& path, const Quad& first, bool& mipmapped);
};

}  // namespace zen
