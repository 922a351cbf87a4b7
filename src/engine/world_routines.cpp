// Routines: started, resumed when their wait is over, stopped, and killed with their component.
#include "engine/world.h"

#include "engine/world_entries.h"

namespace zen {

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

}  // namespace zen
