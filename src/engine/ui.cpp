/*
 * Turns reference-pixel rectangles into screen rectangles, builds UI objects, runs button bindings
 * and writes UI state to the JSON dump. Layout is worked out afresh from the world's screen size
 * at each call, so a resize needs no update here. A button's dumped area comes from the UiRect on
 * the same object.
 */
#include "engine/ui.h"

#include "engine/json_writer.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace zen {

float UiRect::Scale() const { return UiFrame::Of(GetWorld().ScreenWidth(), GetWorld().ScreenHeight()).scale; }

ScreenRect UiRect::OnScreen() const {
    const UiFrame frame = UiFrame::Of(GetWorld().ScreenWidth(), GetWorld().ScreenHeight());
    const float s = frame.scale;
    float screenH = static_cast<float>(GetWorld().ScreenHeight());
    // x follows the centred column, while y keeps its scaled distance from the anchor. On a 1080 x
    // 2400 screen the scale is 1, so cy 1800 with anchorY 1 lands at 2400 - 120 = 2280.
    float sx = frame.left + cx * s, sy = anchorY * screenH + (cy - anchorY * kReferenceHeight) * s;
    return {sx - w * s / 2, sy - h * s / 2, w * s, h * s};
}

Ref<SceneObject> CreateUiObject(World& world, std::string name, const Ref<SceneObject>& parent, float cx, float cy, float width,
                                float height, float anchorY) {
    auto o = world.CreateObject(std::move(name), parent);
    auto r = o->Add<UiRect>();
    r->cx = cx;
    r->cy = cy;
    r->w = width;
    r->h = height;
    r->anchorY = anchorY;
    return o;
}

Ref<Image> AddImage(const Ref<SceneObject>& o, std::string sprite, float r, float g, float b, float a) {
    auto img = o->Add<Image>();
    img->sprite = std::move(sprite);
    img->r = r;
    img->g = g;
    img->b = b;
    img->a = a;
    return img;
}

void TextLabel::DumpInto(JsonWriter& out) const { out.Key("text").String(text); }

void Image::DumpInto(JsonWriter& out) const {
    out.Key("image").BeginObject().Key("sprite").String(sprite).Key("enabled").Bool(enabled).EndObject();
}

void Button::Press() {
    lastPressed_ = GetWorld().Time();
    auto targets = onPress;  // a press may load a scene or rebind; act on what was bound now
    // A target destroyed by an earlier binding reads as null here and is skipped without a log
    // line.
    for (auto& [target, method] : targets)
        if (auto t = target.get())
            if (!t->CallMethod(method)) GetWorld().Log("Button " + Object().name + ": no method " + method);
}

void Button::DumpInto(JsonWriter& out) const {
    out.Key("button").BeginArray();
    // Without a UiRect the array stays empty, but the key is still written.
    if (auto r = Object().Get<UiRect>()) {
        auto s = r->OnScreen();
        out.Number(s.left).Number(s.top).Number(s.width).Number(s.height);
    }
    out.EndArray();
}

void PanelGroup::DumpInto(JsonWriter& out) const {
    out.Key("group").BeginObject().Key("alpha").Number(alpha).Key("blocks").Bool(blocksInput).EndObject();
}

}  // namespace zen
