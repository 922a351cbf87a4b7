// Delayed calls by method name: a component's own, and animation events on an object.
#include "engine/world.h"

#include <algorithm>

#include "engine/world_entries.h"

namespace zen {

void World::Invoke(Component& owner, const std::string& method, float seconds) {
    auto d = std::make_shared<DelayedEntry>();
    d->owner = owner.weak_from_this();
    d->method = method;
    // The deadline is absolute game time, and time_ has already advanced when a frame's handlers
    // run. A zero-second call made from Update therefore runs later in that same frame.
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
    sweepDue_ = true;  // a call on no object is swept at once
}

void World::RunDelayedCalls() {
    std::vector<std::shared_ptr<DelayedEntry>>& snap = delayedScratch_;
    // Called methods may schedule more calls, and growing delayed_ would invalidate a loop over
    // it. Those new entries wait for the next frame at the earliest, even with zero seconds.
    snap.assign(delayed_.begin(), delayed_.end());
    for (auto& d : snap) {
        if (d->done || time_ < d->due - kTimeSlack) continue;
        // Set before the call, so an entry whose method throws is not run a second time.
        d->done = true;
        if (auto o = d->owner.lock()) {
            if (o->Alive() && !o->CallMethod(d->method)) Log("No method " + d->method + " to call on " + o->Object().name);
        } else if (auto obj = d->object.get()) {
            bool called = false;
            // The first live component that accepts the method ends the search; later ones are not
            // called.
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

}  // namespace zen
