// Scene objects and components: created, found by name or tag, destroyed, and freed at a safe
// point of the frame (SweepDead), with the routines and delayed calls that died with them.
#include "engine/world.h"

#include <algorithm>

#include "engine/world_entries.h"

namespace zen {

Ref<SceneObject> World::CreateObject(std::string name, const Ref<SceneObject>& parent) {
    auto o = std::make_shared<SceneObject>();
    o->name = std::move(name);
    o->world_ = this;
    // Objects and components draw from one counter, so serials give creation order across both.
    o->serial_ = nextSerial_++;
    objects_.push_back(o);
    if (parent) o->SetParent(parent);
    return Ref<SceneObject>(o);
}

// Ownership goes to components_; the other lists filled here except toWake_ hold plain pointers.
// HierarchyChanged matters because StartNewComponents returns early while the epoch stands still.
void World::Register(const std::shared_ptr<Component>& c) {
    c->serial_ = nextSerial_++;
    components_.push_back(c);
    HierarchyChanged();
    ComponentKind kind = c->Kind();
    if (kind == ComponentKind::BoxCollider || kind == ComponentKind::Button || kind == ComponentKind::PanelGroup ||
        kind == ComponentKind::Camera) {
        hitIndex_.push_back(c.get());
        // Appending can break the order by object. If object 3 gains component 12 after object 8
        // gained component 9, the new entry belongs first, so HitIndex must sort again.
        hitIndexSorted_ = false;
    }
    if (building_) {
        // During a scene build Wake is held back until the builder has finished, so it can find
        // objects built after its own.
        toWake_.push_back(c);
    } else {
        c->woken_ = true;
        c->Wake();
    }
}

void World::DestroyComponent(Component& c) {
    c.destroyed_ = true;
    // Only marks the component. The memory stays until SweepDead, so a pass holding a plain
    // pointer to it can finish.
    sweepDue_ = true;
}

void World::Destroy(const Ref<SceneObject>& ref) {
    auto o = ref.lock();
    if (!o) return;
    // Each child's Destroy erases it from children_, so counting down keeps the remaining indices
    // valid. Counting up over three children would skip the second.
    for (int i = o->ChildCount() - 1; i >= 0; --i) Destroy(o->Child(i));
    if (auto p = o->parent_.get()) {
        auto& ch = p->children_;
        ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const Ref<SceneObject>& r) { return r.get() == o.get(); }), ch.end());
    }
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
    sweepDue_ = true;
    HierarchyChanged();
    // The graveyard keeps the object allocated until the sweep, though Find no longer sees it.
    graveyard_.push_back(o);
    objects_.erase(std::remove(objects_.begin(), objects_.end(), o), objects_.end());
}

Ref<SceneObject> World::Find(std::string_view name) const {
    // With duplicate names the object created first wins, and inactive objects are passed over.
    for (auto& o : objects_)
        if (o->name == name && o->ActiveInHierarchy()) return Ref<SceneObject>(o);
    return {};
}

std::vector<Ref<SceneObject>> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Ref<SceneObject>> out;
    for (auto& o : objects_)
        if (o->tag == tag && o->ActiveInHierarchy()) out.emplace_back(o);
    return out;
}

std::vector<std::shared_ptr<SceneObject>> World::Objects() const { return objects_; }

void World::SweepDead() {
    if (!sweepDue_) return;
    // Cleared first, so that anything destroyed while the sweep itself runs can ask for another
    // one.
    sweepDue_ = false;
    const size_t componentsBefore = components_.size();
    for (auto it = routines_.begin(); it != routines_.end();) {
        auto e = it->second;
        auto o = e->owner.lock();
        // A routine can be running here if it called LoadSceneNow itself. A coroutine may only be
        // destroyed while suspended, so its entry is left for a later sweep or Resume to end.
        if (!e->running && (!o || !o->Alive())) {
            e->dead = true;
            if (e->h) {
                e->h.destroy();
                e->h = {};
            }
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
    auto deadEntry = [](const std::shared_ptr<RoutineEntry>& e) { return e->dead; };
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), deadEntry), waiting_.end());
    endOfFrame_.erase(std::remove_if(endOfFrame_.begin(), endOfFrame_.end(), deadEntry), endOfFrame_.end());
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const std::shared_ptr<DelayedEntry>& d) {
                                      if (d->done) return true;
                                      if (d->object.weak().expired() && d->owner.expired()) return true;
                                      // The owner decides first, because an entry made by Invoke
                                      // has no object and would otherwise look lapsed.
                                      auto o = d->owner.lock();
                                      if (o) return !o->Alive();
                                      return !d->object;
                                  }),
                   delayed_.end());
    // This list and updating_ hold plain pointers that the test dereferences, so both must be
    // filtered before components_ releases its components.
    hitIndex_.erase(std::remove_if(hitIndex_.begin(), hitIndex_.end(), [](const Component* c) { return !c->Alive(); }), hitIndex_.end());
    const size_t updatingBefore = updating_.size();
    updating_.erase(std::remove_if(updating_.begin(), updating_.end(), [](const Component* c) { return !c->Alive(); }), updating_.end());
    // live_ stores positions in updating_, and removing position 1 turns position 2 into 1.
    // Resetting the epoch makes UpdateComponents rebuild them.
    if (updating_.size() != updatingBefore) liveEpoch_ = 0;
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](const std::shared_ptr<Component>& c) { return !c->Alive(); }),
        components_.end());
    // Nothing keeps a plain pointer to an object about to be freed (a destroyed parent takes its
    // children with it, but an object kept past this point must not reach a freed one).
    if (!graveyard_.empty()) {
        for (auto& o : objects_)
            if (o->parentRaw_ && o->parentRaw_->destroyed_) o->parentRaw_ = nullptr;
        for (auto& o : graveyard_) o->parentRaw_ = nullptr;
        HierarchyChanged();
    }
    // What was freed just now may leave lapsed references (a delayed call's owner) for the next pass.
    if (!graveyard_.empty() || components_.size() != componentsBefore) sweepDue_ = true;
    // Released last, because the loop above still reads destroyed_ through pointers to these
    // objects.
    graveyard_.clear();
}

}  // namespace zen
