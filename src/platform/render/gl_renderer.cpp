/*
 * Turns a draw list into GL draw calls, with one GL texture for each atlas page. Init comes first:
 * it gives the atlas a sink, through which the atlas's uploads reach Take and are copied into
 * their page's texture. Draw has the atlas prepare the list's pictures and map its quads to pages,
 * lets the plan order the quads into runs, fills one vertex buffer and sends the runs through
 * Flush. The textures in pages_ keep the order of the atlas's own pages, so one page index serves
 * both.
 */
#include "platform/render/gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "platform/render/picture_prep.h"

namespace zen {

namespace {

constexpr size_t kBatchQuads = 16384;  // 65536 vertices: what 16-bit indices reach

// Turns pixels with y down into clip space with y up: on a screen 800 wide, x = 0, 400 and 800
// become -1, 0 and 1, while y = 0 becomes 1, the top edge.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColour;
uniform vec2 uScreen;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;  // a texel of a 2048 page is finer than mediump's step near 1
#else
precision mediump float;
#endif
uniform sampler2D uTex;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(uTex, vUv) * vColour;
}
)";

// Returns 0 on failure, which GL never gives to a real shader, so callers can test the result
// alone. The driver's log is cut to fit the buffer.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Clamps before scaling, since converting an out-of-range float to a byte is undefined. The added
// half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
unsigned char Byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

}  // namespace

GlRenderer::GlRenderer(const TextureNames& names, ResourceLoader& resources, const FontAtlas& font, Logger log)
    : atlas_(names, resources, font, std::move(log), kAtlasPageSide) {}

// The GL context must still be current here. The names start at 0, so a renderer whose Init
// stopped early deletes only what it made.
GlRenderer::~GlRenderer() {
    for (unsigned t : pages_) glDeleteTextures(1, &t);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
}

bool GlRenderer::Init(std::string& error) {
    // The sink holds this object's address, so the renderer must stay where it is; copying is
    // deleted in the class.
    atlas_.SetSink([this](const SpriteAtlas::Upload& u) { Take(u); });
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader attached to a program is only marked for deletion and lives until the program lets
    // go of it, so nothing is left to free later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader program does not link";
        return false;
    }
    aPos_ = glGetAttribLocation(program_, "aPos");
    aUv_ = glGetAttribLocation(program_, "aUv");
    aColour_ = glGetAttribLocation(program_, "aColour");
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uTex_ = glGetUniformLocation(program_, "uTex");
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // Set before any page exists, so that no page is larger than the driver accepts. If the query
    // leaves 0, the side given in the constructor stays.
    if (maxSide > 0) atlas_.SetPageSide(std::min(kAtlasPageSide, static_cast<int>(maxSide)));

    std::vector<uint16_t> indices(kBatchQuads * 6);
    // The index pattern is the same for all quads, so it is built once: quad 1 gets 4, 5, 6, 4, 6,
    // 7. The last quad ends at index 65535, the highest 16 bits can hold.
    for (size_t q = 0; q < kBatchQuads; ++q) {
        auto b = static_cast<uint16_t>(q * 4);
        uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                            b, static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        std::memcpy(&indices[q * 6], quad, sizeof quad);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vbo_);
    // GL keeps an error until it is asked for, so one raised earlier in Init, or before it, also
    // ends here.
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot create the vertex buffers";
        return false;
    }
    return true;
}

// Catches up with the atlas: makes textures only for pages that have none yet, appending them in
// page order.
void GlRenderer::MakePages() {
    const auto& pages = atlas_.Pages();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    while (pages_.size() < pages.size()) {
        const AtlasPage& page = pages[pages_.size()];
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Cleared, so the gaps between pictures are transparent at every level (GLES leaves a
        // new texture's texels undefined), a band at a time to keep the zeros small. WebGL
        // clears a new texture itself: there the zeros would only cost a phone's frame. A packed
        // mipmapped page gets its levels from the atlas, so every level is made here.
        int levels = 1;
        // Counts down to the 1 by 1 level, as GLES 2 treats a texture with an incomplete mipmap
        // chain as unusable: a 2048 by 2048 page gets 12 levels.
        if (page.mipmapped && page.packed)
            while ((page.width >> levels) > 0 || (page.height >> levels) > 0) ++levels;
#ifdef __EMSCRIPTEN__
        constexpr bool kClear = false;
#else
        constexpr bool kClear = true;
#endif
        constexpr int kBand = 64;
        // Sized for a band of level 0, the widest level, so the same zeros serve the smaller ones.
        const std::vector<uint8_t> zeros(kClear ? static_cast<size_t>(page.width) * kBand * 4 : 0, 0);
        for (int l = 0; l < levels; ++l) {
            int w = std::max(1, page.width >> l), h = std::max(1, page.height >> l);
            glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            for (int y = 0; kClear && y < h; y += kBand)
                glTexSubImage2D(GL_TEXTURE_2D, l, 0, y, w, std::min(kBand, h - y), GL_RGBA, GL_UNSIGNED_BYTE, zeros.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, page.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pages_.push_back(t);
    }
}

void GlRenderer::Take(const SpriteAtlas::Upload& u) {
    // Textures are made on the first upload to a new page, which the atlas must already list in
    // Pages().
    if (u.page >= pages_.size()) MakePages();
    const AtlasPage& page = atlas_.Pages()[u.page];
    glBindTexture(GL_TEXTURE_2D, pages_[u.page]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, u.level, u.x, u.y, u.texels.width, u.texels.height, GL_RGBA, GL_UNSIGNED_BYTE, u.texels.rgba.data());
    // A mipmapped picture too large to share a page is the one texture the driver mipmaps.
    if (page.mipmapped && !page.packed) glGenerateMipmap(GL_TEXTURE_2D);
}

// Relies on the state Draw has set: program, both buffers and enabled attribute arrays. `first`
// and `count` are in quads.
void GlRenderer::Flush(unsigned texture, size_t first, size_t count) {
    if (!count || !texture) return;
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // With a buffer bound, the pointer is a byte offset into it. GLES 2 has no base vertex, so
    // moving the offset lets each batch use indices from 0 again.
    auto base = reinterpret_cast<const char*>(first * 4 * sizeof(Vertex));
    glBindTexture(GL_TEXTURE_2D, texture);
    glVertexAttribPointer(static_cast<GLuint>(aPos_), 2, GL_FLOAT, GL_FALSE, stride, base);
    glVertexAttribPointer(static_cast<GLuint>(aUv_), 2, GL_FLOAT, GL_FALSE, stride, base + 8);
    glVertexAttribPointer(static_cast<GLuint>(aColour_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 16);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderer::Draw(const DrawList& list) {
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Returns after the clear, so an empty list still gives a black frame.
    if (list.quads.empty() || list.width <= 0 || list.height <= 0) return;

    // Pictures first: uploading one binds its page, which must not happen between batches.
    atlas_.Prepare(list);
    atlas_.Map(list, mapped_);
    plan_.Plan(mapped_);
    const auto& order = plan_.Order();
    // Slot i holds quad order[i], so a run's first and count refer to slots here, not to positions
    // in the list.
    vertices_.resize(mapped_.quads.size() * 4);
    for (size_t i = 0; i < order.size(); ++i) {
        const Quad& q = mapped_.quads[order[i]];
        // Premultiplied: pictures are premultiplied when uploaded, so edges filter cleanly.
        unsigned char c[4] = {Byte(q.colour.r * q.colour.a), Byte(q.colour.g * q.colour.a), Byte(q.colour.b * q.colour.a),
                              Byte(q.colour.a)};
        // Corners go top left, top right, bottom right, bottom left, the order the fixed indices
        // expect; the two triangles share the diagonal from 0 to 2.
        Vertex* v = &vertices_[i * 4];
        v[0] = {q.x0, q.y0, q.u0, q.v0, {c[0], c[1], c[2], c[3]}};
        v[1] = {q.x1, q.y0, q.u1, q.v0, {c[0], c[1], c[2], c[3]}};
        v[2] = {q.x1, q.y1, q.u1, q.v1, {c[0], c[1], c[2], c[3]}};
        v[3] = {q.x0, q.y1, q.u0, q.v1, {c[0], c[1], c[2], c[3]}};
    }
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(list.width), static_cast<float>(list.height));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // The source factor is one because colour is already multiplied by alpha; GL_SRC_ALPHA would
    // apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(static_cast<GLuint>(aPos_));
    glEnableVertexAttribArray(static_cast<GLuint>(aUv_));
    glEnableVertexAttribArray(static_cast<GLuint>(aColour_));

    // A run longer than the index buffer is split: 20000 quads are drawn as 16384 and then 3616,
    // in the same order.
    for (const BatchPlan::Run& run : plan_.Runs())
        for (size_t done = 0; done < run.count; done += kBatchQuads)
            Flush(pages_[run.texture], run.first + done, std::min(kBatchQuads, run.count - done));
    glDisableVertexAttribArray(static_cast<GLuint>(aPos_));
    glDisableVertexAttribArray(static_cast<GLuint>(aUv_));
    glDisableVertexAttribArray(static_cast<GLuint>(aColour_));
}

// Gives an empty picture for a size of zero or less. It reads the framebuffer bound at the time,
// so it must come before the content is lost to a buffer swap.
Picture GlRenderer::ReadPixels(int width, int height) const {
    Picture p;
    if (width <= 0 || height <= 0) return p;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    p.width = width;
    p.height = height;
    p.rgba.resize(raw.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)  // GL's rows run bottom up
        std::memcpy(&p.rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    // Alpha is overwritten so that the picture is opaque whatever the framebuffer stored there.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

}  // namespace zen
