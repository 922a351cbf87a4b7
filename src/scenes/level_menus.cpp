// What a level scene takes from the menu side: the tall-screen scaling object, and the menu and
// advert controllers (one of each per level scene, so undo always finds a live advert controller,
// also when a level is the first scene loaded).
#include "ads/ad_manager.h"
#include "engine/components.h"
#include "engine/world.h"
#include "menus/appect_ratio.h"
#include "menus/menu_manager.h"
#include "scenes/scene_builders.h"

namespace zentrel {

void AddTallScreenScaling(zen::World& w) {
    auto scaling = w.CreateObject("AppectRatio");
    scaling->localScale = {0.88f, 0.88f, 1.f};  // the styles' scale on screens narrower than 1:2
    scaling->Add<AppectRatio>();
}

zen::Ref<zen::Component> AddLevelMenus(zen::World& w) {
    auto click = w.CreateObject("MenuClick")->Add<zen::SoundSource>();
    click->clip = "click";
    auto menu = w.CreateObject("MenuManager")->Add<MenuManager>();
    menu->Clikc = click;
    w.CreateObject("AdManager")->Add<AdManager>();
    return menu;
}

}  // namespace zentrel
