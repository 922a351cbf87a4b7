// Interim level scene until the board lands.
#include "engine/components.h"
#include "scenes/scene_builders.h"

namespace zentrel {

void BuildLevel(zen::World& w, int) {
    auto cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    cam->Add<zen::Camera>();
}

}  // namespace zentrel
