// Scenes: registered by name in build order, built, and swapped at the end of a frame.
#include "engine/world.h"

namespace zen {

void World::RegisterScene(std::string name, SceneBuilder build) {
    int index = static_cast<int>(scenes_.size());
    scenes_.push_back({std::move(name), std::move(build), index});
}

bool World::HasScene(std::string_view name) const { return BuildIndexOf(name) >= 0; }

int World::BuildIndexOf(std::string_view name) const {
    // The first match wins, so a scene registered again under the same name is never reached by
    // name.
    for (auto& s : scenes_)
        if (s.name == name) return s.index;
    return -1;
}

void World::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log("Scene '" + std::string(name) + "' is not in the build and cannot be loaded");
        return;
    }
    // Only recorded here; ApplySceneLoad acts on it at the end of the frame. A second request
    // before then replaces the first.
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
    // One component's Wake may destroy another still in the list, hence the Alive test on each
    // turn.
    for (auto& c : wake)
        if (c->Alive() && !c->woken_) {
            c->woken_ = true;
            // The start pass skips components not yet woken, so waking one must make it look
            // again.
            HierarchyChanged();
            c->Wake();
        }
}

void World::ApplySceneLoad() {
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    // Emptied before the build, so a LoadScene made by the builder or a Wake stays pending for a
    // later call.
    pendingLoad_.clear();
    // The old scene goes whole: every root object not kept, with its children and components.
    auto all = objects_;
    // Works on a copy because Destroy erases from objects_. Children destroyed with their root are
    // still in the copy, hence the destroyed_ test; keep_ counts only on roots.
    for (auto& o : all)
        if (!o->destroyed_ && !o->parent_ && !o->keep_) Destroy(Ref<SceneObject>(o));
    SweepDead();
    BuildScene(name);
}

}  // namespace zen
