#pragma once
// The OpenGL ES 2.0 backend: submits a draw list with one shader and a few batched draw calls,
// one for each run of quads on one atlas page.
// Written for GLSL ES 1.00 and without vertex array objects or GL 3 features, so the same code
// runs on WebGL 1. Needs a current context on the calling thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_atlas.h"

namespace zen {

class FontAtlas;

class GlRenderer {
public:
    using Logger = std::function<void(const std::string&)>;
    GlRenderer(const TextureNames& names, ResourceLoader& resources, const FontAtlas& font, Logger log);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shader and makes the fixed buffers; false with `error` on failure.
    bool Init(std::string& error);
    void Draw(const DrawList& list);
    // Uploads the pictures `list` uses ahead of drawing it, until `timeUp`; true once all are up.
    bool PrepareSome(const DrawList& list, const std::function<bool()>& timeUp) { return atlas_.PrepareSome(list, timeUp); }
    bool Prepared(const DrawList& list) const { return atlas_.Prepared(list); }
    void Note(const DrawList& list) { atlas_.Note(list); }
    bool PrepareNoted(const std::function<bool()>& timeUp) { return atlas_.PrepareNoted(timeUp); }
    bool PrepareAhead(const std::vector<std::string>& paths, bool mipmapped, const std::function<bool()>& timeUp, bool otherKindToo,
                      const DrawList* shown) {
        return atlas_.PrepareAhead(paths, mipmapped, timeUp, otherKindToo, shown);
    }
    // The framebuffer as drawn so far (top row first, opaque).
    Picture ReadPixels(int width, int height) const;

private:
    // Makes the textures of new atlas pages.
    void MakePages();
    void Take(const SpriteAtlas::Upload& upload);
    void Flush(unsigned texture, size_t firstQuad, size_t count);

    SpriteAtlas atlas_;
    DrawList mapped_;  // the frame's list in atlas pages
    BatchPlan plan_;
    unsigned program_ = 0, vbo_ = 0, ibo_ = 0;
    int aPos_ = -1, aUv_ = -1, aColour_ = -1, uScreen_ = -1, uTex_ = -1;
    std::vector<unsigned> pages_;  // by atlas page
    struct Vertex {
        float x, y, u, v;
        unsigned char rgba[4];
    };
    std::vector<Vertex> vertices_;
};

}  // namespace zen
