/*
 * Passes slot reads and writes straight to the given World; no state is kept here.
 */
#include "engine/current_instance.h"

#include "engine/world.h"

namespace zen {

Ref<Component> CurrentInstanceIn(const World& world, const char* slot) { return world.CurrentInstance(slot); }

Component* CurrentInstancePointerIn(const World& world, const char* slot) { return world.CurrentInstancePointerAt(slot); }

// Moves only its own by-value parameter, so a handle the caller passes by name stays intact.
void SetCurrentInstanceIn(World& world, const char* slot, Ref<Component> instance) { world.SetCurrentInstance(slot, std::move(instance)); }

}  // namespace zen
