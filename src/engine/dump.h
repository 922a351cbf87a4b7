#pragma once
// The driver's dump: one JSON object describing the world, with what happened since the last one.
#include <functional>
#include <string>

#include "engine/json_writer.h"

namespace zen {

class World;

// `extraKeys` adds further keys (such as "board") to the top-level object.
std::string DumpWorld(World& world, const std::function<void(JsonWriter&)>& extraKeys);

}  // namespace zen
