// The order of one frame, and the input and component passes inside it.
#include "engine/world.h"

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
    if (auto b = input.press.get())
        if (b->interactable && b->Object().ActiveInHierarchy()) b->Press();
    if (input.pointerDown) {
        bool blocked = false;
        auto hit = UiHit(input.x, input.y, blocked);
        if (blocked) pointer_.wentDown = false;
        if (auto b = hit.get()) b->Press();
    }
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

}  // namespace zen
