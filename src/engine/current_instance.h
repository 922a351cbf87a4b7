#pragma once
// A class's current instance ("the running board", "the advert controller"), held per world: the
// game has one of each at a time, and tests build many worlds in one process. The slot is named,
// so a layer that only knows an interface can reach the instance too (World::CurrentInstance).
#include <memory>

#include "engine/ref.h"
#include "engine/world.h"

namespace zen {

template <class T>
class CurrentInstance {
public:
    explicit constexpr CurrentInstance(const char* slot) : slot_(slot) {}
    // The instance in `world`, null when none is set or it was destroyed.
    Ref<T> In(const World& world) const { return Ref<T>(std::dynamic_pointer_cast<T>(world.CurrentInstance(slot_).lock())); }
    void Set(World& world, const Ref<T>& instance) const { world.SetCurrentInstance(slot_, Ref<Component>(instance)); }
    const char* Slot() const { return slot_; }

private:
    const char* slot_;
};

}  // namespace zen
