#pragma once
// A node of a scene: name, tag, active flag, parent and ordered children, local position and
// scale (no rotation: the game never turns anything), and its components.
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/maths.h"
#include "engine/ref.h"

namespace zen {

class World;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    std::string name;
    std::string tag = "Untagged";
    Vec3 localPosition{};
    Vec3 localScale{1, 1, 1};

    bool Alive() const { return !destroyed_; }
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldScale() const;

    Ref<SceneObject> Parent() const { return parent_; }
    // The parent without copying the handle, for per-frame comparisons; null for a root.
    const SceneObject* ParentPointer() const { return parentRaw_; }
    // Re-parents, keeping the world position (null detaches).
    void SetParent(const Ref<SceneObject>& parent);
    int ChildCount() const;
    Ref<SceneObject> Child(int i) const;

    bool KeptAcrossLoads() const { return keep_; }
    void KeepAcrossLoads() { keep_ = true; }

    template <class T, class... Args>
    Ref<T> Add(Args&&... args);
    template <class T>
    Ref<T> Get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto t = ComponentAs<T>(c)) return Ref<T>(t);
        return {};
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }
    uint64_t Serial() const { return serial_; }
    World& GetWorld() const { return *world_; }
    Ref<SceneObject> Self() { return Ref<SceneObject>(shared_from_this()); }

private:
    friend class World;
    void Attach(std::shared_ptr<Component> c);
    World* world_ = nullptr;
    bool active_ = true;
    bool destroyed_ = false;
    bool keep_ = false;
    uint64_t serial_ = 0;
    Ref<SceneObject> parent_;
    SceneObject* parentRaw_ = nullptr;  // parent_ without the lock (see scene_object.cpp)
    // ActiveInHierarchy as of the world's hierarchy epoch `activeEpoch_`.
    mutable uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    std::vector<Ref<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... Args>
Ref<T> SceneObject::Add(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    Attach(c);
    return Ref<T>(c);
}

}  // namespace zen
