#pragma once
// A class's current instance ("the running board", "the advert controller"), held per world: the
// game has one of each at a time, and tests build many worlds in one process. The slot is named,
// so a layer that only knows an interface can reach the instance too (World::CurrentInstance).
#include <memory>

#include "engine/component.h"
#include "engine/ref.h"

namespace zen {

class World;

// The slot's instance in `world`, and setting it: out of line, so that holding a current
// instance does not pull in the whole world.
Ref<Component> CurrentInstanceIn(const World& world, const char* slot);
// The same as a plain pointer (null when none is set or it was destroyed), without copying or
// locking the handle: for readers that look it up every frame.
Component* CurrentInstancePointerIn(const World& world, const char* slot);
void SetCurrentInstanceIn(World& world, const char* slot, Ref<Component> instance);

template <class T>
class CurrentInstance {
public:
    explicit constexpr CurrentInstance(const char* slot) : slot_(slot) {}
    // The instance in `world`, null when none is set or it was destroyed.
    Ref<T> In(const World& world) const { return Ref<T>(std::dynamic_pointer_cast<T>(CurrentInstanceIn(world, slot_).lock())); }
    // In(world).get(), without making a handle.
    T* Get(const World& world) const { return dynamic_cast<T*>(CurrentInstancePointerIn(world, slot_)); }
    void Set(World& world, const Ref<T>& instance) const { SetCurrentInstanceIn(world, slot_, Ref<Component>(instance)); }
    const char* Slot() const { return slot_; }

private:
    const char* slot_;
};

}  // namespace zen
