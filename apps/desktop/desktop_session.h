#pragma once
// One run of the game in a window: the world with the desktop's services, the renderer, the
// audio and the frame as the desktop runs it.
#include <memory>
#include <string>

#include "desktop/desktop_options.h"
#include "engine/world.h"
#include "platform/audio/openal_audio.h"
#include "platform/common/disk_files.h"
#include "platform/common/settings_file.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/glfw_window.h"
#include "platform/desktop/local_ad_service.h"
#include "platform/desktop/share_notice.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_scene_view.h"

namespace zentrel {

class DesktopSession {
public:
    DesktopSession(const DesktopOptions& options, const std::string& resourceRoot, zen::GlfwWindow& window, const zen::FontAtlas& font,
                   zen::PreferenceStore& prefs, zen::RandomSource& random);
    // The GL half of the renderer; false with `error` when the context cannot run it.
    bool Init(std::string& error);

    // One frame: events, the platform's own screens, the world's frame (which draws), sound, swap.
    // `pace` is the shortest time the frame may take (0: as fast as it can).
    void Frame(zen::FrameInput input, float dt, float pace);
    bool Closed() const { return closed_; }
    bool Screenshot(const std::string& path, std::string& error);
    std::string Dump();
    zen::World& World() { return world_; }
    bool AdvertEvent(const std::string& event, std::string& error);

private:
    // The platform's own screens over the world: the share notice, then the advert.
    void DrawOverlays(zen::DrawList& list, zen::TextureNames& textures, const zen::FontAtlas& font);

    zen::GlfwWindow& window_;
    zen::World world_;
    zen::DiskResources resources_;
    zen::DiskFileSystem files_;
    zen::SettingsFile settings_;
    zen::DesktopShareSheet share_;
    zen::XdgLinkOpener links_;
    zen::LocalAdService ads_;
    zen::GlSceneView view_;
    std::unique_ptr<zen::OpenAlAudio> audio_;
    zen::FramePacer pacer_;
    bool closed_ = false;
};

}  // namespace zentrel
