#pragma once
// Base of every behaviour attached to a scene object. Wake runs when the component is created
// (after its whole scene is built), Start before its first per-frame call, Update once per frame
// while its object is active.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"

namespace zen {

class JsonWriter;
class SceneObject;
class World;

// The engine's own component types, so hot paths can tell them apart without dynamic_cast.
enum class ComponentKind : uint8_t {
    Other,
    BoxCollider,
    Camera,
    SpriteRenderer,
    SoundSource,
    ParticleEffect,
    Animator,
    UiRect,
    TextLabel,
    Image,
    Button,
    PanelGroup
};

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component() = default;
    virtual ComponentKind Kind() const { return ComponentKind::Other; }

    virtual void Wake() {}
    virtual void Start() {}
    // The default does nothing; the world notes that and stops calling it (see UpdateComponents).
    virtual void Update() { updates_ = false; }
    // Named entry points for delayed calls, animation events and buttons; false if unknown.
    virtual bool CallMethod(std::string_view /*method*/) { return false; }
    // The class name scripts use to reach it (`call CLASS.METHOD`); empty for engine parts.
    virtual const char* ClassName() const { return ""; }
    // Adds this component's keys to its object's entry in the dump.
    virtual void DumpInto(JsonWriter& /*out*/) const {}

    SceneObject& Object() const { return *object_; }
    Ref<SceneObject> ObjectRef() const;
    World& GetWorld() const { return *world_; }
    bool Alive() const { return !destroyed_; }

    // Starts a routine owned by this component; its first step runs now, inside this call.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    bool IsRoutineRunning(RoutineHandle h) const;
    // Calls `method` (through CallMethod) after `seconds` of real time.
    void Invoke(const std::string& method, float seconds);

private:
    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    World* world_ = nullptr;
    bool destroyed_ = false;
    bool woken_ = false;
    bool started_ = false;
    bool updates_ = true;  // false once the default Update has run: nothing to call each frame
    uint64_t serial_ = 0;  // creation order
};

// A name-to-member table, one per component class, for the methods the scenes reach by name.
// c as a T, or null: a kind comparison for the engine's final types, dynamic_cast for the rest.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (requires { T::kKind; } && std::is_final_v<T>) return c && c->Kind() == T::kKind ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}
template <class T>
std::shared_ptr<T> ComponentAs(const std::shared_ptr<Component>& c) {
    if (T* t = ComponentAs<T>(c.get())) return std::shared_ptr<T>(c, t);
    return {};
}

template <class T>
class MethodTable {
public:
    using Method = void (T::*)();
    MethodTable(std::initializer_list<std::pair<std::string_view, Method>> entries) : entries_(entries) {}
    bool Call(T& self, std::string_view name) const {
        for (auto& [n, m] : entries_)
            if (n == name) {
                (self.*m)();
                return true;
            }
        return false;
    }

private:
    std::vector<std::pair<std::string_view, Method>> entries_;
};

}  // namespace zen
