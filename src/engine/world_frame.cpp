// The order of one frame, and the input and component passes inside it.
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/components.h"
#include "engine/ui.h"

namespace zen {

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
    if (startPassEpoch_ == hierarchyEpoch_) return;  // nothing could newly start
    // A Start that changes the hierarchy bumps the epoch again, so the next frame looks again.
    startPassEpoch_ = hierarchyEpoch_;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i].get();
        if (c->Alive() && c->woken_ && !c->started_ && c->Object().ActiveInHierarchy()) {
            c->started_ = true;
            // In creation order: one whose object was off until now goes in before later ones.
            const auto earlier = [](const Component* a, const Component* b) { return a->serial_ < b->serial_; };
            updating_.insert(std::upper_bound(updating_.begin(), updating_.end(), c, earlier), c);
            liveEpoch_ = 0;
            c->Start();
        }
    }
}

// Only the start pass adds to the list, and only the sweep frees what it holds, so it stands
// still while an update runs; a component whose Update turned out to be the default leaves after.
// Most listed components sit on inactive objects: which ones are active is kept (live_) until the
// hierarchy or the list changes, and a pass whose handlers change the hierarchy checks the rest
// of the list one by one, as it stands then.
void World::UpdateComponents() {
    if (liveEpoch_ != hierarchyEpoch_) {
        live_.clear();
        for (size_t i = 0; i < updating_.size(); ++i) {
            const Component* c = updating_[i];
            if (c->Alive() && c->updates_ && c->Object().ActiveInHierarchy()) live_.push_back(i);
        }
        liveEpoch_ = hierarchyEpoch_;
    }
    const uint64_t epoch = hierarchyEpoch_;
    bool idle = false;
    size_t next = 0;  // the first position of updating_ the pass has not reached
    for (size_t i : live_) {
        if (hierarchyEpoch_ != epoch) break;
        Component* c = updating_[i];
        if (c->Alive() && c->updates_) c->Update();
        idle |= !c->updates_;
        next = i + 1;
    }
    if (hierarchyEpoch_ != epoch)
        for (; next < updating_.size(); ++next) {
            Component* c = updating_[next];
            if (c->Alive() && c->updates_ && c->Object().ActiveInHierarchy()) c->Update();
            idle |= !c->updates_;
        }
    if (idle) {
        updating_.erase(std::remove_if(updating_.begin(), updating_.end(), [](const Component* c) { return !c->updates_; }),
                        updating_.end());
        liveEpoch_ = 0;
    }
}

}  // namespace zen
