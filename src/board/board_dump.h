#pragma once
#include "engine/json_writer.h"

namespace zen {
class World;
}

namespace zentrel {

// Writes the running board controller with every field under its own name, or null.
void DumpBoard(zen::World& world, zen::JsonWriter& out);

}  // namespace zentrel
