#pragma once
// Turns the world into a draw list: sprites of active objects (by `order`, then creation), the
// particles of effects in the world, then the UI in creation order (images, text labels, particles
// of effects on UI elements; an image without a sprite is a plain rectangle of its colour). What
// the engine models only as state shows up here: a button's pressed look for a moment after each
// press, panel groups' alpha multiplied into everything below them, and the animator's current
// state (offset, scale, alpha, sprite frames) applied to the animated object and its children.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"

namespace zen {

class FontAtlas;
class ParticleSystem;
class SceneObject;
class UiRect;
class World;

// A label as drawn in the last frame, for the desktop dump and the screenshot tests.
struct DrawnText {
    std::string object, text;
    Box box;
    Colour colour;
};

class SceneDrawer {
public:
    SceneDrawer(TextureNames& textures, const FontAtlas& font, const ParticleSystem& particles)
        : textures_(textures),
          font_(font),
          particles_(particles) {}

    // Clears the list to the world's screen size and adds the world's frame to it.
    void Build(World& world, DrawList& list);
    std::span<const DrawnText> Texts() const { return {texts_.data(), textCount_}; }

    static constexpr float kPressSeconds = 0.15f;  // how long a pressed button looks pressed

private:
    // Where an object and its children are drawn: screen position p becomes p * scale + offset.
    struct Visual {
        float scale = 1, tx = 0, ty = 0;
        float alpha = 1, shade = 1;
        void Apply(float& x, float& y) const {
            x = x * scale + tx;
            y = y * scale + ty;
        }
    };
    struct SpriteEntry {
        int order;
        size_t seq;  // position among the frame's sprites: ties keep it
        Quad quad;
    };
    // A value per object, worked out once a frame: an open-addressing table that keeps its
    // storage between frames (a frame stamp marks the live slots), so filling it allocates nothing.
    template <class V>
    class FrameTable {
    public:
        void Clear(size_t objects) {
            ++stamp_;
            size_t want = 16;
            int bits = 4;
            while (want < objects * 2) want *= 2, ++bits;  // at most half full
            if (slots_.size() < want) {
                slots_.assign(want, {});
                shift_ = 64 - bits;
            }
        }
        V* Find(const SceneObject* o) {
            for (size_t i = Home(o);; i = (i + 1) & (slots_.size() - 1)) {
                Slot& s = slots_[i];
                if (s.stamp != stamp_) return nullptr;
                if (s.key == o) return &s.value;
            }
        }
        V& Insert(const SceneObject* o, const V& v) {
            size_t i = Home(o);
            while (slots_[i].stamp == stamp_) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = {o, stamp_, v};
            return slots_[i].value;
        }

    private:
        struct Slot {
            const SceneObject* key = nullptr;
            uint64_t stamp = 0;
            V value{};
        };
        size_t Home(const SceneObject* o) const {
            // Fibonacci hashing: the top bits of the product mix every bit of the address.
            return static_cast<size_t>((static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o)) * 0x9E3779B97F4A7C15ull) >> shift_);
        }
        std::vector<Slot> slots_;
        uint64_t stamp_ = 0;
        int shift_ = 60;
    };
    const Visual& VisualOf(const SceneObject& o);
    Visual LocalVisual(const SceneObject& o) const;
    bool Centre(const SceneObject& o, float& x, float& y) const;
    void ToScreen(float wx, float wy, float& px, float& py) const;
    static const UiRect* RectOf(const SceneObject& o);
    void AddSprites(const SceneObject& o);
    void AddParticles(const SceneObject& o, DrawList& list);
    void AddUi(const SceneObject& o, const UiRect* rect, DrawList& list);

    TextureNames& textures_;
    const FontAtlas& font_;
    const ParticleSystem& particles_;
    World* world_ = nullptr;
    DrawList* list_ = nullptr;
    double now_ = 0;
    bool hasCamera_ = false;
    float ppu_ = 1;  // pixels per world unit
    float camX_ = 0, camY_ = 0;
    struct Active {
        const SceneObject* object;
        const UiRect* rect;  // null for an object of the world
    };
    std::vector<Active> active_;
    FrameTable<Visual> visuals_;
    std::vector<SpriteEntry> sprites_;
    // Labels drawn this frame: the first textCount_ entries. Entries past it keep their strings'
    // storage for the next frame.
    std::vector<DrawnText> texts_;
    size_t textCount_ = 0;
};

}  // namespace zen
