/*
 * Lets a test place sprites and UI objects in a world and read back the quads they become. SetUp
 * loads the font and adds the camera before each test. The helpers then create objects, Build
 * turns the world into the list, and TextureOf gives the name behind a quad's texture.
 */
#pragma once
// A world with a camera and the real font, drawn to a list without any GL: what the renderer
// would submit for a frame.
#include <gtest/gtest.h>

#include <string>

#include "engine/components.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/render/font_atlas.h"
#include "platform/render/particles.h"
#include "platform/render/scene_drawer.h"

struct DrawFixture : ::testing::Test {
    zen::MemoryPreferenceStore prefs;
    zen::SeededRandom random{1};
    zen::World world{prefs, random, 1080, 1920};
    zen::TextureNames textures;
    zen::FontAtlas font;
    zen::ParticleSystem particles;
    // Members are built in declaration order, so the three the drawer is given must stay above it,
    // as prefs and random must stay above world.
    zen::SceneDrawer drawer{textures, font, particles};
    zen::DrawList list;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(font.Load(std::string(ZENTREL_RESOURCES) + "/fonts/DejaVuSans-Bold.ttf", error)) << error;
        auto cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->localPosition = {0, 0, -10};
        cam->Add<zen::Camera>();
    }
    // About 107.9. The 1920 repeats the height given to world, so change both together.
    float Ppu() const { return 1920.f / 17.8f; }
    // Draws the world as it stands without running a frame; call it again after changing an
    // object.
    void Build() { drawer.Build(world, list); }
    std::string TextureOf(const zen::Quad& q) const { return textures.Name(q.texture); }

    // Returns the renderer so that a test can set its other fields before Build.
    zen::Ref<zen::SpriteRenderer> Sprite(const std::string& name, const std::string& sprite, zen::Vec3 at, int order = 0) {
        auto o = world.CreateObject(name);
        o->localPosition = at;
        auto r = o->Add<zen::SpriteRenderer>();
        r->sprite = sprite;
        r->order = order;
        return r;
    }
    zen::Ref<zen::SceneObject> Ui(const std::string& name, float cx, float cy, float w, float h,
                                  const zen::Ref<zen::SceneObject>& parent = {}) {
        return zen::CreateUiObject(world, name, parent, cx, cy, w, h);
    }
    zen::Ref<zen::Image> UiImage(const std::string& name, const std::string& sprite, float cx, float cy, float w, float h,
                                 const zen::Ref<zen::SceneObject>& parent = {}) {
        auto im = Ui(name, cx, cy, w, h, parent)->Add<zen::Image>();
        im->sprite = sprite;
        return im;
    }
};
