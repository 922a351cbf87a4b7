#include "engine/scene_object.h"

#include "engine/world.h"

namespace zen {

// The hierarchy walks below read parentRaw_, which SetParent keeps equal to parent_ and the world
// clears before it frees a parent: locking the weak reference at every level of every walk was
// most of a frame's cost. The answer is kept until the world's hierarchy epoch moves on: every
// write of active_, destroyed_ or parentRaw_ moves it.
bool SceneObject::ActiveInHierarchy() const {
    const auto walk = [this] { return !destroyed_ && active_ && (!parentRaw_ || parentRaw_->ActiveInHierarchy()); };
    if (!world_) return walk();
    const uint64_t now = world_->hierarchyEpoch_;
    if (activeEpoch_ != now) {
        activeCached_ = walk();
        activeEpoch_ = now;
    }
    return activeCached_;
}

Vec3 SceneObject::WorldScale() const {
    auto p = parentRaw_;
    return p ? p->WorldScale() * localScale : localScale;
}

Vec3 SceneObject::WorldPosition() const {
    auto p = parentRaw_;
    return p ? p->WorldPosition() + p->WorldScale() * localPosition : localPosition;
}

static float SafeDiv(float a, float b) { return b == 0.f ? 0.f : a / b; }

void SceneObject::SetWorldPosition(Vec3 w) {
    auto p = parentRaw_;
    if (!p) {
        localPosition = w;
        return;
    }
    Vec3 base = p->WorldPosition(), s = p->WorldScale();
    localPosition = {SafeDiv(w.x - base.x, s.x), SafeDiv(w.y - base.y, s.y), SafeDiv(w.z - base.z, s.z)};
}

void SceneObject::SetActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    if (world_) world_->HierarchyChanged();
}

void SceneObject::SetParent(const Ref<SceneObject>& parent) {
    Vec3 w = WorldPosition();
    if (auto old = parent_.get()) {
        auto& ch = old->children_;
        for (size_t i = 0; i < ch.size(); ++i)
            if (ch[i].get() == this) {
                ch.erase(ch.begin() + static_cast<long>(i));
                break;
            }
    }
    parent_ = parent;
    parentRaw_ = parent.get();
    if (auto p = parentRaw_) p->children_.push_back(Self());
    if (world_) world_->HierarchyChanged();
    SetWorldPosition(w);
}

int SceneObject::ChildCount() const {
    int n = 0;
    for (auto& c : children_) n += c ? 1 : 0;
    return n;
}

Ref<SceneObject> SceneObject::Child(int i) const {
    int k = 0;
    for (auto& c : children_)
        if (c) {
            if (k == i) return c;
            ++k;
        }
    return {};
}

void SceneObject::Attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    c->world_ = world_;
    components_.push_back(c);
    world_->Register(c);
}

}  // namespace zen
