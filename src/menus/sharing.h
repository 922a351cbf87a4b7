#pragma once
// Hands the share picture and a text to the platform's share sheet, through the one cached file
// "Zentrel.png"; says in the log why nothing was shared when it cannot.
#include <string>

#include "engine/services.h"

namespace zen {
class World;
}

namespace zentrel {

void SharePicture(zen::World& world, const zen::Picture& picture, const std::string& text);

}  // namespace zentrel
