/*
 * Forwards a component's requests to its object and world; both pointers start null and must be
 * set before any of these calls, so a constructor cannot use them.
 */
#include "engine/component.h"

#include "engine/scene_object.h"
#include "engine/world.h"

namespace zen {

Ref<SceneObject> Component::ObjectRef() const { return object_->Self(); }
RoutineHandle Component::StartRoutine(Routine r) { return world_->StartRoutine(*this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { world_->StopRoutine(h); }
bool Component::IsRoutineRunning(RoutineHandle h) const { return world_->IsRoutineRunning(h); }
void Component::Invoke(const std::string& method, float seconds) { world_->Invoke(*this, method, seconds); }

}  // namespace zen
