#include "menus/appect_ratio.h"

#include <memory>
#include <string>

#include "engine/world.h"

namespace zentrel {

void AppectRatio::Start() {
    auto& world = GetWorld();
    for (int i = 0; i < 3; ++i) Styles[static_cast<size_t>(i)] = world.Find("Style_" + std::to_string(i));
    zen::Camera* main = world.MainCamera();
    if (!main) {
        world.Log("AppectRatio: the scene has no main camera, so nothing is scaled");
        return;
    }
    cam = zen::Ref<zen::Camera>(std::static_pointer_cast<zen::Camera>(main->shared_from_this()));
    aspect = cam->Aspect();
    if (!(aspect < 0.5f)) return;
    zen::Vec3 s = Object().localScale;
    for (size_t i = 0; i < Styles.size(); ++i) {
        if (!Styles[i]) {
            world.Log("AppectRatio: no active Style_" + std::to_string(i) + " at scene start, so it keeps its scale");
            continue;
        }
        Styles[i]->localScale = {s.x, s.y, s.z + 1};
    }
}

}  // namespace zentrel
