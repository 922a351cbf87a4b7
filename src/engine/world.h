#pragma once
// The world: every scene object, the scenes, the clock, input, routines and delayed calls, and the
// frame loop that runs them in one fixed order (RunFrame).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/frame_input.h"
#include "engine/journal.h"
#include "engine/preference_store.h"
#include "engine/random_source.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/services.h"

namespace zen {

class BoxCollider;
class Button;
class Camera;

struct AsyncLoad {
    bool isDone = false;
};

class World {
public:
    World(PreferenceStore& prefs, RandomSource& random, int screenW = 1080, int screenH = 1920);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    Ref<SceneObject> CreateObject(std::string name, const Ref<SceneObject>& parent = {});
    void Destroy(const Ref<SceneObject>& object);
    void DestroyComponent(Component& c);
    Ref<SceneObject> Find(std::string_view name) const;                        // active only
    std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) const;  // active only
    std::vector<std::shared_ptr<SceneObject>> Objects() const;                 // creation order
    // The same list without a copy, for per-frame readers that do not change it while they read.
    const std::vector<std::shared_ptr<SceneObject>>& ObjectList() const { return objects_; }
    template <class T>
    std::vector<Ref<T>> ComponentsOf() const {
        std::vector<Ref<T>> out;
        ForEachComponent<T>([&](const std::shared_ptr<T>& t) { out.emplace_back(t); });
        return out;
    }
    // ComponentsOf without building the list; `f` must not create or destroy objects.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (auto& o : objects_)
            for (auto& c : o->Components())
                if (c->Alive())
                    if (auto t = ComponentAs<T>(c)) f(t);
    }

    // ---- scenes
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, SceneBuilder build);  // build index = registration order
    bool HasScene(std::string_view name) const;
    int BuildIndexOf(std::string_view name) const;
    void LoadScene(std::string_view name);            // takes effect at the end of this frame
    AsyncLoad LoadSceneAsync(std::string_view name);  // the same; reports not done at once
    void LoadSceneNow(std::string_view name);         // start-up: build it before the first frame
    const std::string& ActiveSceneName() const { return sceneName_; }
    int ActiveSceneBuildIndex() const { return sceneIndex_; }

    // ---- clock and input
    float DeltaTime() const { return dt_; }
    double Time() const { return time_; }
    uint64_t FrameCount() const { return frame_; }
    const PointerState& Pointer() const { return pointer_; }
    const KeyPress& KeyThisFrame() const { return key_; }
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }
    void SetScreen(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }

    // ---- the frame
    void RunFrame(float dt, const FrameInput& input = {});
    void SetRenderHook(std::function<void(World&)> hook) { render_ = std::move(hook); }

    // ---- physics and UI
    Camera* MainCamera() const;
    // Screen pixel to world point on the camera's plane.
    bool ScreenToWorld(float px, float py, float& wx, float& wy) const;
    bool WorldToScreen(float wx, float wy, float& px, float& py) const;
    // The nearest enabled box collider of an active object under the screen point, or null.
    Ref<BoxCollider> RayCast(float px, float py) const;
    // The UI element that takes a pointer at this point: a button, or null when a blocking panel
    // or nothing is there. `blocked` tells whether the pointer is taken at all.
    Ref<Button> UiHit(float px, float py, bool& blocked) const;

    // ---- routines and delayed calls
    RoutineHandle StartRoutine(Component& owner, Routine r);
    void StopRoutine(RoutineHandle h);
    bool IsRoutineRunning(RoutineHandle h) const;
    void Invoke(Component& owner, const std::string& method, float seconds);
    // Calls method on the first component of `object` that knows it (animation events).
    void InvokeOnObject(const Ref<SceneObject>& object, const std::string& method, float seconds);
    size_t PendingRoutineCount() const;

    // ---- services
    PreferenceStore& Prefs() { return prefs_; }
    RandomSource& Random() { return *random_; }
    void SetRandom(RandomSource& r) { random_ = &r; }
    Services& Platform() { return services_; }
    void Log(std::string line);
    void SetLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }
    // A developer's note about the setup (a scene piece missing), kept apart from the game's own
    // log lines, which tests and bug reports compare: its own sink and its own journal list.
    void Diagnose(std::string line) {
        if (diagnosticSink_) diagnosticSink_(line);
        journal_.diagnostics.push_back(std::move(line));
    }
    void SetDiagnosticSink(std::function<void(const std::string&)> sink) { diagnosticSink_ = std::move(sink); }
    Journal& Recorded() { return journal_; }
    Journal TakeJournal();

    // ---- current instances, by slot name (see engine/current_instance.h)
    Ref<Component> CurrentInstance(std::string_view slot) const {
        auto it = current_.find(slot);
        return it == current_.end() ? Ref<Component>() : it->second;
    }
    Component* CurrentInstancePointer(std::string_view slot) const {
        auto it = current_.find(slot);
        return it == current_.end() ? nullptr : it->second.get();
    }
    // The same for a slot name with static storage (a CurrentInstance's): its entry is found by
    // the name's address after the first lookup. Entries are never removed, and a map's entries
    // stay where they are.
    Component* CurrentInstancePointerAt(const char* slot) const {
        for (auto& [name, entry] : currentBySlot_)
            if (name == slot) return entry->get();
        auto it = current_.find(std::string_view(slot));
        if (it == current_.end()) return nullptr;
        currentBySlot_.emplace_back(slot, &it->second);
        return it->second.get();
    }
    void SetCurrentInstance(std::string_view slot, Ref<Component> instance) { current_[std::string(slot)] = std::move(instance); }

    // ---- a value one scene leaves for the next (the deal a retry plays again), taken once
    void Carry(std::string_view key, std::string value) { carried_[std::string(key)] = std::move(value); }
    std::optional<std::string> TakeCarried(std::string_view key) {
        auto it = carried_.find(key);
        if (it == carried_.end()) return std::nullopt;
        std::string v = std::move(it->second);
        carried_.erase(it);
        return v;
    }

private:
    struct RoutineEntry;
    struct DelayedEntry;
    void Resume(const std::shared_ptr<RoutineEntry>& e);
    void Enqueue(const std::shared_ptr<RoutineEntry>& e);
    void Kill(const std::shared_ptr<RoutineEntry>& e);
    void StartNewComponents();
    void UpdateComponents();
    void RunDueRoutines();
    void RunDelayedCalls();
    void RunEndOfFrameRoutines();
    void ApplySceneLoad();
    void DispatchInput(const FrameInput& input);
    void BuildScene(const std::string& name);
    void WakePending();
    void SweepDead();

    friend class SceneObject;
    void Register(const std::shared_ptr<Component>& c);
    // What can make a component start: its creation, waking, an object turned on or off,
    // moved to another parent, or freed. The start pass skips a frame in which none happened.
    void HierarchyChanged() { ++hierarchyEpoch_; }
    uint64_t hierarchyEpoch_ = 1;
    uint64_t startPassEpoch_ = 0;
    // Something died, or a reference may have lapsed: the next sweep has work.
    bool sweepDue_ = true;

    PreferenceStore& prefs_;
    RandomSource* random_;
    Services services_;
    int screenW_, screenH_;

    std::vector<std::shared_ptr<SceneObject>> objects_;
    std::vector<std::shared_ptr<Component>> components_;  // creation order
    // The started components whose Update is their own, in creation order: the update pass walks
    // these instead of every component. Dead ones leave in SweepDead, before they are freed.
    std::vector<Component*> updating_;
    // The positions in updating_ of the components whose objects were active as of hierarchy
    // epoch liveEpoch_ (0: to be picked again).
    std::vector<size_t> live_;
    uint64_t liveEpoch_ = 0;
    std::vector<std::shared_ptr<Component>> toWake_;
    mutable std::vector<Component*> hitIndex_;  // see HitIndex
    mutable bool hitIndexSorted_ = true;
    const std::vector<Component*>& HitIndex() const;
    std::vector<std::shared_ptr<SceneObject>> graveyard_;  // freed at a safe point of the frame
    bool building_ = false;
    uint64_t nextSerial_ = 1;

    struct SceneInfo {
        std::string name;
        SceneBuilder build;
        int index;
    };
    std::vector<SceneInfo> scenes_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::string pendingLoad_;

    double time_ = 0;
    float dt_ = 0;
    uint64_t frame_ = 0;
    PointerState pointer_;
    KeyPress key_;
    // The collider a press landed on and where, until its release.
    Ref<BoxCollider> dragFrom_;
    float dragX_ = 0, dragY_ = 0;
    void PointerDownAt(float x, float y);

    uint64_t nextRoutineId_ = 1;
    uint64_t nextSeq_ = 1;
    std::map<uint64_t, std::shared_ptr<RoutineEntry>> routines_;
    std::vector<std::shared_ptr<RoutineEntry>> waiting_;  // seconds and frame waits, by wait start
    std::vector<std::shared_ptr<RoutineEntry>> endOfFrame_;
    std::vector<std::shared_ptr<DelayedEntry>> delayed_;
    // Reused by the routine and delayed-call passes (see world_routines.cpp, world_delayed_calls.cpp).
    std::vector<std::shared_ptr<RoutineEntry>> dueScratch_, stillScratch_;
    std::vector<std::shared_ptr<DelayedEntry>> delayedScratch_;

    std::function<void(World&)> render_;
    std::function<void(const std::string&)> logSink_;
    std::function<void(const std::string&)> diagnosticSink_;
    Journal journal_;
    std::map<std::string, Ref<Component>, std::less<>> current_;
    mutable std::vector<std::pair<const char*, const Ref<Component>*>> currentBySlot_;
    std::map<std::string, std::string, std::less<>> carried_;
};

}  // namespace zen
