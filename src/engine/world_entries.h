#pragma once
// The world's private bookkeeping of routines and delayed calls, shared by the files that
// implement World (routines, delayed calls, and the sweep that frees what died); nothing outside
// the engine includes it.
#include <memory>
#include <string>

#include "engine/world.h"

namespace zen {

// Summed frame times drift by a few ulps; a wait that is due "at" a time must not slip a frame.
inline constexpr double kTimeSlack = 1e-6;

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

}  // namespace zen
