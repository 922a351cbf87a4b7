// Where the pointer lands: the camera's mapping of screen to world, ray casts against box
// colliders, and the UI element that takes a press.
#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/components.h"
#include "engine/ui.h"

namespace zen {

Camera* World::MainCamera() const {
    Camera* any = nullptr;
    for (Component* comp : HitIndex()) {
        auto* c = ComponentAs<Camera>(comp);
        if (!c || !c->Alive() || !c->Object().ActiveInHierarchy()) continue;
        if (c->Object().tag == "MainCamera") return c;
        if (!any) any = c;
    }
    return any;
}

bool World::ScreenToWorld(float px, float py, float& wx, float& wy) const {
    Camera* cam = MainCamera();
    if (!cam || screenW_ <= 0 || screenH_ <= 0) return false;
    Vec3 c = cam->Object().WorldPosition();
    float aspect = static_cast<float>(screenW_) / static_cast<float>(screenH_);
    wx = c.x + (px / static_cast<float>(screenW_) * 2.f - 1.f) * cam->halfHeight * aspect;
    wy = c.y + (1.f - py / static_cast<float>(screenH_) * 2.f) * cam->halfHeight;
    return true;
}

bool World::WorldToScreen(float wx, float wy, float& px, float& py) const {
    Camera* cam = MainCamera();
    if (!cam || screenW_ <= 0 || screenH_ <= 0) return false;
    Vec3 c = cam->Object().WorldPosition();
    float aspect = static_cast<float>(screenW_) / static_cast<float>(screenH_);
    px = ((wx - c.x) / (cam->halfHeight * aspect) + 1.f) * 0.5f * static_cast<float>(screenW_);
    py = (1.f - (wy - c.y) / cam->halfHeight) * 0.5f * static_cast<float>(screenH_);
    return true;
}

// Cameras, colliders, buttons and panel groups in the order of a walk over every object's components:
// by object creation, then by component creation. Kept up to date as components come and go,
// so a tap looks at these few instead of every object.
const std::vector<Component*>& World::HitIndex() const {
    if (!hitIndexSorted_) {
        std::sort(hitIndex_.begin(), hitIndex_.end(), [](const Component* a, const Component* b) {
            uint64_t oa = a->Object().serial_, ob = b->Object().serial_;
            return oa != ob ? oa < ob : a->serial_ < b->serial_;
        });
        hitIndexSorted_ = true;
    }
    return hitIndex_;
}

Ref<BoxCollider> World::RayCast(float px, float py) const {
    float wx = 0, wy = 0;
    if (!ScreenToWorld(px, py, wx, wy)) return {};
    float camZ = MainCamera()->Object().WorldPosition().z;
    Ref<BoxCollider> best;
    float bestDist = INFINITY;
    for (Component* comp : HitIndex()) {
        auto* box = ComponentAs<BoxCollider>(comp);
        if (!box || !box->Alive() || !box->enabled) continue;
        const SceneObject* o = &box->Object();
        if (!o->ActiveInHierarchy()) continue;
        Vec3 s = o->WorldScale();
        Vec3 centre = o->WorldPosition() + s * box->center;
        Vec3 half{std::fabs(s.x * box->size.x) / 2, std::fabs(s.y * box->size.y) / 2, std::fabs(s.z * box->size.z) / 2};
        if (std::fabs(wx - centre.x) > half.x || std::fabs(wy - centre.y) > half.y) continue;
        float dist = (centre.z - half.z) - camZ;
        if (dist >= 0 && dist < bestDist) {
            bestDist = dist;
            best = Ref<BoxCollider>(std::static_pointer_cast<BoxCollider>(box->shared_from_this()));
        }
    }
    return best;
}

static bool InputPassesThrough(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent().get())
        if (auto g = p->Get<PanelGroup>(); g && !g->blocksInput) return true;
    return false;
}

Ref<Button> World::UiHit(float px, float py, bool& blocked) const {
    blocked = false;
    const auto& index = HitIndex();
    const SceneObject* last = nullptr;
    for (auto it = index.rbegin(); it != index.rend(); ++it) {  // topmost first
        const SceneObject* o = &(*it)->Object();
        if (o == last) continue;  // an object with several of these is looked at once
        last = o;
        if (!o->ActiveInHierarchy()) continue;
        auto rect = o->Get<UiRect>();
        if (!rect) continue;
        auto button = o->Get<Button>();
        auto group = o->Get<PanelGroup>();
        if ((!button || !button->interactable) && !group) continue;
        if (InputPassesThrough(*o)) continue;
        if (!rect->OnScreen().Contains(px, py)) continue;
        blocked = true;
        if (button && button->interactable) return button;
        return {};
    }
    return {};
}

}  // namespace zen
