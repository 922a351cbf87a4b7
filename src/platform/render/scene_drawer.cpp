/*
 * Build stores the list, time and camera scale in members before anything else, because the
 * helpers read them from there. Active objects are split by whether they carry a live UiRect:
 * those without go through AddSprites into a sorted buffer, those with one go straight to the list
 * through AddUi. Both paths ask VisualOf for the scale, offset, alpha and shade inherited from the
 * parents, kept in a table that is emptied at the start of a frame. Since the list is drawn in the
 * order it is filled, the order of the loops in Build is the layering.
 */
#include "platform/render/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "platform/render/font_atlas.h"
#include "platform/render/particles.h"

namespace zen {

namespace {

// Null for a dead component as well as for one of another type, so callers rule out both with one
// test.
template <class T>
const T* As(const std::shared_ptr<Component>& c) {
    return c->Alive() ? ComponentAs<T>(c.get()) : nullptr;
}

}  // namespace

void SceneDrawer::ToScreen(float wx, float wy, float& px, float& py) const {
    // The camera's mapping (as World::WorldToScreen), with the camera looked up once a frame.
    px = (wx - camX_) * ppu_ + static_cast<float>(list_->width) / 2;
    // World y points up and screen y down, hence the swapped subtraction. At 72 pixels a unit on a
    // 720 pixel high list, a point one unit above the camera lands at -72 + 360 = 288.
    py = (camY_ - wy) * ppu_ + static_cast<float>(list_->height) / 2;
}

// The first live UiRect decides; null marks the object as one of the world.
const UiRect* SceneDrawer::RectOf(const SceneObject& o) {
    for (auto& c : o.Components())
        if (auto r = As<UiRect>(c)) return r;
    return nullptr;
}

// A UI object has a centre even without a camera. For a world object without one this returns
// false and leaves x and y untouched.
bool SceneDrawer::Centre(const SceneObject& o, float& x, float& y) const {
    if (auto rect = RectOf(o)) {
        ScreenRect r = rect->OnScreen();
        x = r.left + r.width / 2;
        y = r.top + r.height / 2;
        return true;
    }
    if (!hasCamera_) return false;
    Vec3 p = o.WorldPosition();
    ToScreen(p.x, p.y, x, y);
    return true;
}

// The object's own look, before its parents'. Components apply in their stored order, and each
// scales about the object's centre as found before any of them. Without a centre, scaling and
// moving are skipped but alpha and shade still count.
SceneDrawer::Visual SceneDrawer::LocalVisual(const SceneObject& o) const {
    Visual v;
    float cx = 0, cy = 0;
    bool centred = Centre(o, cx, cy);
    // Scales by k about the centre, then moves by (ox, oy), after what is already in v.
    auto scaleAndMove = [&](float k, float ox, float oy) {
        if (!centred) return;
        // Keeps the centre fixed while scaling: with k = 0.93 and cx = 100, tx is 7, and 100 *
        // 0.93 + 7 is 100 again.
        float tx = cx * (1 - k) + ox, ty = cy * (1 - k) + oy;
        v.tx = k * v.tx + tx;
        v.ty = k * v.ty + ty;
        v.scale *= k;
    };
    for (auto& c : o.Components()) {
        if (auto a = As<Animator>(c)) {
            AnimKey k = a->Sample(now_);
            // UI offsets are reference pixels along the UI's axes (y down); sprite offsets are
            // world units (y up).
            auto rect = RectOf(o);
            float ox = rect ? k.dx * rect->Scale() : k.dx * ppu_;
            float oy = rect ? k.dy * rect->Scale() : -k.dy * ppu_;
            scaleAndMove(k.scale, ox, oy);
            v.alpha *= k.alpha;
        } else if (auto b = As<Button>(c)) {
            double t = now_ - b->LastPressed();
            // A negative press time counts as no press. The look eases back linearly: halfway
            // through, the button is at 0.965 of its size and 0.89 of its brightness.
            if (b->LastPressed() >= 0 && t >= 0 && t < kPressSeconds) {
                float f = static_cast<float>(t) / kPressSeconds;
                scaleAndMove(0.93f + 0.07f * f, 0, 0);
                v.shade *= 0.78f + 0.22f * f;
            }
        } else if (auto g = As<PanelGroup>(c)) {
            v.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        }
    }
    return v;
}

// Climbs to the root on first use and remembers each result, so siblings share their parent's
// work. The returned reference holds until the table is next cleared, since inserting never moves
// a slot.
const SceneDrawer::Visual& SceneDrawer::VisualOf(const SceneObject& o) {
    if (const Visual* known = visuals_.Find(&o)) return *known;
    Visual local = LocalVisual(o);
    Visual v = local;
    if (auto parent = o.Parent().get()) {
        const Visual& p = VisualOf(*parent);
        // The local mapping runs first, then the parent's: p.scale * (local.scale * x + local.tx)
        // + p.tx, multiplied out.
        v.scale = p.scale * local.scale;
        v.tx = p.scale * local.tx + p.tx;
        v.ty = p.scale * local.ty + p.ty;
        v.alpha = p.alpha * local.alpha;
        v.shade = p.shade * local.shade;
    }
    return visuals_.Insert(&o, v);
}

// Needs a camera, which Build checks before calling. Quads are collected rather than added to the
// list, because their order is known only after the sort.
void SceneDrawer::AddSprites(const SceneObject& o) {
    for (auto& c : o.Components()) {
        auto r = As<SpriteRenderer>(c);
        if (!r || !r->enabled || r->sprite.empty()) continue;
        std::string frame;
        for (auto& a : o.Components())
            if (auto anim = As<Animator>(a)) frame = anim->FrameAt(now_);
        Vec3 p = o.WorldPosition(), s = o.WorldScale();
        float cx = 0, cy = 0;
        ToScreen(p.x, p.y, cx, cy);
        // Half sizes stay positive even for a negative scale; mirroring is done below by swapping
        // texture coordinates.
        float hw = r->width * std::fabs(s.x) * ppu_ / 2, hh = r->height * std::fabs(s.y) * ppu_ / 2;
        if (r->coversView && hw > 0 && hh > 0) {
            // A window resized after the scene was built still shows no edge of the backdrop.
            const float grow = std::max({1.f, static_cast<float>(list_->width) / (2 * hw), static_cast<float>(list_->height) / (2 * hh)});
            // One factor for both sides keeps the proportions, and the extra 1 % leaves a margin.
            // A 1000 pixel wide sprite in a 1280 pixel view has grow 1.28 and ends up 1292.8 wide.
            if (grow > 1.f) hw *= grow * 1.01f, hh *= grow * 1.01f;
        }
        const Visual& v = VisualOf(o);
        Quad q;
        q.texture = textures_.Id(frame.empty() ? r->sprite : frame);
        q.x0 = cx - hw;
        q.y0 = cy - hh;
        q.x1 = cx + hw;
        q.y1 = cy + hh;
        v.Apply(q.x0, q.y0);
        v.Apply(q.x1, q.y1);
        if (s.x < 0) std::swap(q.u0, q.u1);
        if (s.y < 0) std::swap(q.v0, q.v1);
        q.colour = {v.shade, v.shade, v.shade, r->alpha * v.alpha};
        sprites_.push_back({r->order, sprites_.size(), q});
    }
}

void SceneDrawer::AddParticles(const SceneObject& o, DrawList& list) {
    if (!hasCamera_) return;
    for (auto& c : o.Components()) {
        auto fx = As<ParticleEffect>(c);
        if (!fx) continue;
        const auto& ps = particles_.Of(*fx);
        if (ps.empty()) continue;
        // Only alpha is taken from the object's visual: its offset and scale do not touch
        // particles already emitted, which have positions of their own.
        float alpha = VisualOf(o).alpha;
        TextureId tex = textures_.Id(fx->style.sprite);
        for (const Particle& p : ps) {
            float x = 0, y = 0;
            ToScreen(p.x, p.y, x, y);
            float h = p.SizeNow() * ppu_ / 2;
            Quad q;
            q.texture = tex;
            q.x0 = x - h;
            q.y0 = y - h;
            q.x1 = x + h;
            q.y1 = y + h;
            q.colour = {p.colour.r, p.colour.g, p.colour.b, p.AlphaNow() * alpha};
            list.Add(q);
        }
    }
}

// Images and labels are added in component order, so a later one covers an earlier one, and the
// object's particles go over both.
void SceneDrawer::AddUi(const SceneObject& o, const UiRect* rect, DrawList& list) {
    ScreenRect r = rect->OnScreen();
    const Visual& v = VisualOf(o);
    for (auto& c : o.Components()) {
        if (auto im = As<Image>(c)) {
            if (!im->enabled) continue;
            Quad q;
            // An image without a sprite is a plain rectangle of its colour (dimming, bars).
            q.texture = im->sprite.empty() ? kWhiteTexture : textures_.Id(im->sprite);
            q.x0 = r.left;
            q.y0 = r.top;
            q.x1 = r.left + r.width;
            q.y1 = r.top + r.height;
            v.Apply(q.x0, q.y0);
            v.Apply(q.x1, q.y1);
            q.colour = {im->r * v.shade, im->g * v.shade, im->b * v.shade, im->a * v.alpha};
            list.Add(q);
        } else if (auto t = As<TextLabel>(c)) {
            if (t->text.empty()) continue;
            // The list is told that text is waiting, but the label is still laid out and recorded
            // below.
            if (!font_.Loaded()) list.NoteTextWaiting();
            float cx = r.left + r.width / 2, cy = r.top + r.height / 2;
            v.Apply(cx, cy);
            Colour colour{t->r * v.shade, t->g * v.shade, t->b * v.shade, t->a * v.alpha};
            Box box = font_.AddLine(list, t->text, t->size * rect->Scale() * v.scale, cx, cy, colour);
            if (textCount_ == texts_.size()) texts_.emplace_back();
            DrawnText& drawn = texts_[textCount_++];
            drawn.object.assign(o.name);
            drawn.text.assign(t->text);
            drawn.box = box;
            drawn.colour = colour;
        }
    }
    AddParticles(o, list);
}

void SceneDrawer::Build(World& world, DrawList& list) {
    world_ = &world;
    list_ = &list;
    now_ = world.Time();
    list.Clear(world.ScreenWidth(), world.ScreenHeight());
    sprites_.clear();
    textCount_ = 0;
    Camera* cam = world.MainCamera();
    // Rules out a division by zero in the next line. With no usable camera the world's sprites and
    // particles are skipped while the UI is still drawn. A height of 720 and a halfHeight of 5
    // give 72 pixels a unit.
    hasCamera_ = cam && cam->halfHeight > 0 && world.ScreenHeight() > 0;
    ppu_ = hasCamera_ ? static_cast<float>(world.ScreenHeight()) / (2 * cam->halfHeight) : 1.f;
    if (hasCamera_) {
        Vec3 c = cam->Object().WorldPosition();
        camX_ = c.x;
        camY_ = c.y;
    }

    // One look at each object: what it is, once.
    const auto& objects = world.ObjectList();
    // Has to come before the first VisualOf of the frame. Sized for all objects, not just the
    // active ones.
    visuals_.Clear(objects.size());
    active_.clear();
    active_.reserve(objects.size());
    for (auto& o : objects)
        if (o->Alive() && o->ActiveInHierarchy()) active_.push_back({o.get(), RectOf(*o)});

    // The world: sprites by order, ties in creation order; then its particles on top.
    if (hasCamera_)
        for (size_t i = 0; i < active_.size(); ++i)
            if (!active_[i].rect) AddSprites(*active_[i].object);
    // A stable sort by order, without the buffer std::stable_sort would allocate.
    std::sort(sprites_.begin(), sprites_.end(),
              [](const SpriteEntry& a, const SpriteEntry& b) { return a.order != b.order ? a.order < b.order : a.seq < b.seq; });
    for (auto& s : sprites_) list.Add(s.quad);
    for (auto& e : active_)
        if (!e.rect) AddParticles(*e.object, list);

    // The UI over it, later elements on top.
    for (auto& e : active_)
        if (e.rect) AddUi(*e.object, e.rect, list);
}

}  // namespace zen
