// Interim menu scenes: a camera, a title and a button, until the menus land.
#include "engine/components.h"
#include "engine/ui.h"
#include "scenes/scene_builders.h"

namespace zentrel {

static void Basic(zen::World& w, const char* title) {
    auto cam = w.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->localPosition = {0, 0, -10};
    cam->Add<zen::Camera>();
    auto t = w.CreateObject("Title");
    t->Add<zen::UiRect>();
    t->Add<zen::TextLabel>()->text = title;
    auto b = w.CreateObject("Play_Btn");
    b->Add<zen::UiRect>();
    b->Add<zen::Button>();
}

void BuildMainMenu(zen::World& w) { Basic(w, "Zentrel"); }
void BuildModeMenu(zen::World& w) { Basic(w, "Mode"); }
void AddTallScreenScaling(zen::World&) {}
zen::Ref<zen::Component> AddLevelMenus(zen::World&) { return {}; }

}  // namespace zentrel
namespace zentrel {
void WireLevelOutcome(zen::World&) {}
}  // namespace zentrel
