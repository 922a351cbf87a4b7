#pragma once
// UI elements as state. A rectangle is laid out on the 1080 x 1920 reference screen and scaled to
// the real one as UiFrame says; `anchorY` pins it to the top (0), the middle (0.5) or the bottom (1)
// so tall screens spread the UI instead of stretching it.
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace zen {

class SceneObject;
class World;

struct ScreenRect {
    float left = 0, top = 0, width = 0, height = 0;
    bool Contains(float x, float y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;

// Where the reference screen lies on a real one: scaled to fit and centred. A tall screen uses
// its whole width (the anchors spread what is left above and below); a wide one keeps a portrait
// column in the middle, so no button grows over the board and the backdrop fills the sides.
struct UiFrame {
    float scale = 1, left = 0;  // screen pixels per reference pixel; the column's left edge
    static UiFrame Of(int screenW, int screenH) {
        const float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
        const float byWidth = w / kReferenceWidth, byHeight = h / kReferenceHeight;
        UiFrame f;
        f.scale = screenH > 0 && byHeight < byWidth ? byHeight : byWidth;
        f.left = (w - kReferenceWidth * f.scale) / 2;
        return f;
    }
};

class UiRect final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::UiRect;
    ComponentKind Kind() const override { return kKind; }
    float cx = 540, cy = 960, w = 100, h = 100;  // reference pixels, centre and size
    float anchorY = 0.5f;
    ScreenRect OnScreen() const;
    float Scale() const;  // screen pixels per reference pixel
};

class TextLabel final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::TextLabel;
    ComponentKind Kind() const override { return kKind; }
    std::string text;
    float size = 64;  // reference pixels
    float r = 1, g = 1, b = 1, a = 1;
    void DumpInto(JsonWriter& out) const override;
};

class Image final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Image;
    ComponentKind Kind() const override { return kKind; }
    std::string sprite;
    bool enabled = true;
    float r = 1, g = 1, b = 1, a = 1;
    void DumpInto(JsonWriter& out) const override;
};

class Button final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Button;
    ComponentKind Kind() const override { return kKind; }
    // Methods called, in order, on each bound component when the button is pressed.
    std::vector<std::pair<Ref<Component>, std::string>> onPress;
    bool interactable = true;
    void Bind(const Ref<Component>& target, std::string method) { onPress.emplace_back(target, std::move(method)); }
    void Press();
    double LastPressed() const { return lastPressed_; }
    void DumpInto(JsonWriter& out) const override;

private:
    double lastPressed_ = -1;
};

// A new scene object carrying a UI rectangle: centre and size in reference pixels.
Ref<SceneObject> CreateUiObject(World& world, std::string name, const Ref<SceneObject>& parent, float cx, float cy, float width,
                                float height, float anchorY = 0.5f);
// An image of `sprite` on o, tinted by r, g, b and a.
Ref<Image> AddImage(const Ref<SceneObject>& o, std::string sprite, float r = 1, float g = 1, float b = 1, float a = 1);

class PanelGroup final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::PanelGroup;
    ComponentKind Kind() const override { return kKind; }
    float alpha = 1;
    bool blocksInput = true;
    void DumpInto(JsonWriter& out) const override;
};

}  // namespace zen
