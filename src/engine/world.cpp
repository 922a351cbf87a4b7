#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/components.h"
#include "engine/ui.h"

namespace zen {

namespace {
// Summed frame times drift by a few ulps; a wait that is due "at" a time must not slip a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

struct World::RoutineEntry {
    uint64_t id = 0;
    Routine::Handle h{};
    std::weak_ptr<Component> owner;
    WaitRequest wait;
    double waitStart = 0;
    uint64_t waitFrame = 0;
    bool running = false;
    bool dead = false;
};

struct World::DelayedEntry {
    std::weak_ptr<Component> owner;  // set for a component's own delayed call
    Ref<SceneObject> object;         // set for a call on an object's components (animation events)
    std::string method;
    double due = 0;
    bool done = false;
};

World::World(PreferenceStore& prefs, RandomSource& random, int screenW, int screenH)
    : prefs_(prefs),
      random_(&random),
      screenW_(screenW),
      screenH_(screenH) {}

World::~World() {
    for (auto& [id, e] : routines_)
        if (e->h) {
            e->h.destroy();
            e->h = {};
        }
    routines_.clear();
}

// ------------------------------------------------------------------ objects

Ref<SceneObject> World::CreateObject(std::string name, const Ref<SceneObject>& parent) {
    auto o = std::make_shared<SceneObject>();
    o->name = std::move(name);
    o->world_ = this;
    o->serial_ = nextSerial_++;
    objects_.push_back(o);
    if (parent) o->SetParent(parent);
    return Ref<SceneObject>(o);
}

void World::Register(const std::shared_ptr<Component>& c) {
    c->serial_ = nextSerial_++;
    components_.push_back(c);
    ComponentKind kind = c->Kind();
    if (kind == ComponentKind::BoxCollider || kind == ComponentKind::Button || kind == ComponentKind::PanelGroup ||
        kind == ComponentKind::Camera) {
        hitIndex_.push_back(c.get());
        hitIndexSorted_ = false;
    }
    if (building_) {
        toWake_.push_back(c);
    } else {
        c->woken_ = true;
        c->Wake();
    }
}

void World::DestroyComponent(Component& c) { c.destroyed_ = true; }

void World::Destroy(const Ref<SceneObject>& ref) {
    auto o = ref.lock();
    if (!o) return;
    for (int i = o->ChildCount() - 1; i >= 0; --i) Destroy(o->Child(i));
    if (auto p = o->parent_.get()) {
        auto& ch = p->children_;
        ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const Ref<SceneObject>& r) { return r.get() == o.get(); }), ch.end());
    }
    o->destroyed_ = true;
    for (auto& c : o->components_) c->destroyed_ = true;
    graveyard_.push_back(o);
    objects_.erase(std::remove(objects_.begin(), objects_.end(), o), objects_.end());
}

Ref<SceneObject> World::Find(std::string_view name) const {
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

// ------------------------------------------------------------------ scenes

void World::RegisterScene(std::string name, SceneBuilder build) {
    int index = static_cast<int>(scenes_.size());
    scenes_.push_back({std::move(name), std::move(build), index});
}

bool World::HasScene(std::string_view name) const { return BuildIndexOf(name) >= 0; }

int World::BuildIndexOf(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.name == name) return s.index;
    return -1;
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log("Scene '" + std::string(name) + "' is not in the build and cannot be loaded");
        return;
    }
    pendingLoad_ = std::string(name);
}

AsyncLoad World::LoadSceneAsync(std::string_view name) {
    LoadScene(name);
    return {false};
}

void World::LoadSceneNow(std::string_view name) {
    pendingLoad_ = std::string(name);
    ApplySceneLoad();
}

void World::BuildScene(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            sceneName_ = s.name;
            sceneIndex_ = s.index;
            building_ = true;
            s.build(*this);
            building_ = false;
            WakePending();
            return;
        }
}

void World::WakePending() {
    auto wake = std::move(toWake_);
    toWake_.clear();
    for (auto& c : wake)
        if (c->Alive() && !c->woken_) {
            c->woken_ = true;
            c->Wake();
        }
}

void World::ApplySceneLoad() {
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    // The old scene goes whole: every root object not kept, with its children and components.
    auto all = objects_;
    for (auto& o : all)
        if (!o->destroyed_ && !o->parent_ && !o->keep_) Destroy(Ref<SceneObject>(o));
    SweepDead();
    BuildScene(name);
}

void World::SweepDead() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        auto e = it->second;
        auto o = e->owner.lock();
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
                                      auto o = d->owner.lock();
                                      if (o) return !o->Alive();
                                      return !d->object;
                                  }),
                   delayed_.end());
    hitIndex_.erase(std::remove_if(hitIndex_.begin(), hitIndex_.end(), [](const Component* c) { return !c->Alive(); }), hitIndex_.end());
    components_.erase(
        std::remove_if(components_.begin(), components_.end(), [](const std::shared_ptr<Component>& c) { return !c->Alive(); }),
        components_.end());
    // Nothing keeps a plain pointer to an object about to be freed (a destroyed parent takes its
    // children with it, but an object kept past this point must not reach a freed one).
    if (!graveyard_.empty()) {
        for (auto& o : objects_)
            if (o->parentRaw_ && o->parentRaw_->destroyed_) o->parentRaw_ = nullptr;
        for (auto& o : graveyard_) o->parentRaw_ = nullptr;
    }
    graveyard_.clear();
}

// ------------------------------------------------------------------ the frame

void World::RunFrame(float dt, const FrameInput& input) {
    // 1. Time: frame time and real time advance together.
    dt_ = dt;
    time_ += dt;
    ++frame_;
    // 2. Input: this frame's pointer; UI elements take presses before the game sees them.
    DispatchInput(input);
    // 3. Scene start: components created since the last frame, in creation order.
    StartNewComponents();
    // 4. Per-frame handlers of active components, in creation order.
    UpdateComponents();
    // 5. Routines whose wait is over, in the order they began waiting.
    RunDueRoutines();
    // 6. Delayed calls that are due, in the order they were scheduled.
    RunDelayedCalls();
    // 7. Render.
    if (render_) render_(*this);
    // 8. Routines waiting for the end of the frame.
    RunEndOfFrameRoutines();
    // 9. A requested scene load takes effect; destroyed objects are freed.
    ApplySceneLoad();
    SweepDead();
}

void World::DispatchInput(const FrameInput& input) {
    pointer_ = {input.pointerDown, input.x, input.y};
    key_ = input.key;
    if (auto b = input.press.get())
        if (b->interactable && b->Object().ActiveInHierarchy()) b->Press();
    if (input.pointerDown) {
        PointerDownAt(input.x, input.y);
        dragFrom_ = pointer_.wentDown ? RayCast(input.x, input.y) : Ref<BoxCollider>();
        dragX_ = input.x;
        dragY_ = input.y;
    } else if (input.pointerUp) {
        auto from = std::exchange(dragFrom_, Ref<BoxCollider>());
        if (!from) return;
        bool blocked = false;
        UiHit(input.x, input.y, blocked);
        auto to = blocked ? Ref<BoxCollider>() : RayCast(input.x, input.y);
        // A release that moves less than this is where it was pressed: a plain tap.
        const float still = 0.02f * static_cast<float>(std::min(screenW_, screenH_));
        const bool moved = std::hypot(input.x - dragX_, input.y - dragY_) > still;
        if (to && !(to == from)) PointerDownAt(input.x, input.y);
        else if (!to && moved) PointerDownAt(dragX_, dragY_);
    } else if (input.key.key >= Key::Digit1 && input.key.key <= Key::Digit9) {
        auto* source = dynamic_cast<const KeyPointSource*>(CurrentInstance(kKeyPointSlot).get());
        float x = 0, y = 0;
        if (source && source->KeyPoint(input.key.key, x, y)) PointerDownAt(x, y);
    }
}

// A press at x, y this frame, as the platform's own: the UI takes it first.
void World::PointerDownAt(float x, float y) {
    pointer_ = {true, x, y};
    bool blocked = false;
    auto hit = UiHit(x, y, blocked);
    if (blocked) pointer_.wentDown = false;
    if (auto b = hit.get()) b->Press();
}

// Components created by a handler wait for the next pass. Within a frame the list only grows
// (dead ones leave in SweepDead, after the frame), so the first n entries are the list as it was
// when the pass began, without copying it; each component stays alive until that sweep.
void World::StartNewComponents() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->Alive() && c->woken_ && !c->started_ && c->Object().ActiveInHierarchy()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::UpdateComponents() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->Alive() && c->started_ && c->Object().ActiveInHierarchy()) c->Update();
    }
}

// ------------------------------------------------------------------ routines

RoutineHandle World::StartRoutine(Component& owner, Routine r) {
    auto e = std::make_shared<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->h = r.Release();
    e->owner = owner.weak_from_this();
    if (!e->h) return {};
    routines_[e->id] = e;
    Resume(e);
    return {e->id};
}

void World::Kill(const std::shared_ptr<RoutineEntry>& e) {
    if (e->running) {
        e->dead = true;
        return;
    }  // destroyed once it suspends
    e->dead = true;
    if (e->h) {
        e->h.destroy();
        e->h = {};
    }
    routines_.erase(e->id);
}

void World::Resume(const std::shared_ptr<RoutineEntry>& e) {
    if (e->dead) return;
    auto o = e->owner.lock();
    if (!o || !o->Alive()) {
        Kill(e);
        return;
    }
    e->running = true;
    e->h.resume();
    e->running = false;
    if (auto err = e->h.promise().error) {
        Kill(e);
        std::rethrow_exception(err);
    }
    if (e->dead || e->h.done()) {
        Kill(e);
        return;
    }
    Enqueue(e);
}

void World::Enqueue(const std::shared_ptr<RoutineEntry>& e) {
    e->wait = e->h.promise().wait;
    e->waitStart = time_;
    e->waitFrame = frame_;
    if (e->wait.kind == WaitRequest::Kind::EndOfFrame) endOfFrame_.push_back(e);
    else waiting_.push_back(e);
}

void World::StopRoutine(RoutineHandle h) {
    auto it = routines_.find(h.id);
    if (it == routines_.end()) return;
    Kill(it->second);
}

bool World::IsRoutineRunning(RoutineHandle h) const {
    auto it = routines_.find(h.id);
    return it != routines_.end() && !it->second->dead;
}

size_t World::PendingRoutineCount() const { return routines_.size(); }

// The passes below work on member scratch lists swapped with the live ones, so their buffers are
// kept from frame to frame instead of being allocated again.
void World::RunDueRoutines() {
    std::vector<std::shared_ptr<RoutineEntry>>& snap = dueScratch_;
    std::vector<std::shared_ptr<RoutineEntry>>& still = stillScratch_;
    snap.clear();
    still.clear();
    snap.swap(waiting_);
    for (auto& e : snap) {
        if (e->dead) continue;
        // Never in the frame the wait began; a seconds wait also needs its time to have passed.
        bool due = frame_ > e->waitFrame && (e->wait.kind != WaitRequest::Kind::Seconds ||
                                             time_ - e->waitStart >= static_cast<double>(e->wait.seconds) - kTimeSlack);
        if (due) Resume(e);  // re-queues itself at the end of waiting_
        else still.push_back(e);
    }
    // Those still waiting began earlier than anything queued during this pass.
    still.insert(still.end(), waiting_.begin(), waiting_.end());
    waiting_.swap(still);
    still.clear();
    snap.clear();
}

void World::RunEndOfFrameRoutines() {
    std::vector<std::shared_ptr<RoutineEntry>>& snap = dueScratch_;
    snap.clear();
    snap.swap(endOfFrame_);
    for (auto& e : snap)
        if (!e->dead) Resume(e);
    snap.clear();
}

// ------------------------------------------------------------------ delayed calls

void World::Invoke(Component& owner, const std::string& method, float seconds) {
    auto d = std::make_shared<DelayedEntry>();
    d->owner = owner.weak_from_this();
    d->method = method;
    d->due = time_ + seconds;
    delayed_.push_back(d);
    journal_.delayed.push_back({method, seconds});
}

void World::InvokeOnObject(const Ref<SceneObject>& object, const std::string& method, float seconds) {
    auto d = std::make_shared<DelayedEntry>();
    d->object = object;
    d->method = method;
    d->due = time_ + seconds;
    delayed_.push_back(d);
}

void World::RunDelayedCalls() {
    std::vector<std::shared_ptr<DelayedEntry>>& snap = delayedScratch_;
    snap.assign(delayed_.begin(), delayed_.end());
    for (auto& d : snap) {
        if (d->done || time_ < d->due - kTimeSlack) continue;
        d->done = true;
        if (auto o = d->owner.lock()) {
            if (o->Alive() && !o->CallMethod(d->method)) Log("No method " + d->method + " to call on " + o->Object().name);
        } else if (auto obj = d->object.get()) {
            bool called = false;
            for (auto& c : obj->Components())
                if (c->Alive() && c->CallMethod(d->method)) {
                    called = true;
                    break;
                }
            if (!called) Log("No method " + d->method + " to call on " + obj->name);
        }
    }
    snap.clear();
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const std::shared_ptr<DelayedEntry>& d) { return d->done; }),
                   delayed_.end());
}

// ------------------------------------------------------------------ camera, rays and UI hits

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

// ------------------------------------------------------------------ log

void World::Log(std::string line) {
    if (logSink_) logSink_(line);
    journal_.log.push_back(std::move(line));
}

Journal World::TakeJournal() {
    Journal j = std::move(journal_);
    journal_ = {};
    return j;
}

}  // namespace zen
