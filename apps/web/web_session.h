#pragma once
// One run of the game in a browser tab: the world with the web's services, the renderer, the
// audio and the frame as the page runs it (one per animation frame, never blocking).
#include <memory>
#include <string>

#include "engine/world.h"
#include "platform/audio/openal_audio.h"
#include "platform/common/disk_files.h"
#include "platform/common/settings_file.h"
#include "platform/desktop/local_ad_service.h"
#include "platform/render/font_atlas.h"
#include "platform/render/gl_scene_view.h"
#include "platform/web/web_link_opener.h"
#include "platform/web/web_share_sheet.h"
#include "web/generated_resources.h"

namespace zentrel {

class WebSession {
public:
    // `resourceRoot` and `cacheFolder` are folders of the in-memory file system.
    WebSession(const std::string& resourceRoot, const std::string& cacheFolder, const zen::FontAtlas& font, zen::PreferenceStore& prefs,
               zen::RandomSource& random, int width, int height);
    // The GL half of the renderer; false with `error` when the context cannot run it.
    bool Init(std::string& error);

    // One frame: the canvas's size, the advert screen, the world's frame (which draws), sound and
    // what the page reported.
    void Frame(zen::FrameInput input, float dt);
    std::string Dump();
    bool AdvertEvent(const std::string& event, std::string& error);
    zen::World& World() { return world_; }
    GeneratedResources& Resources() { return resources_; }

private:
    void TrimJournal();

    zen::World world_;
    GeneratedResources resources_;
    int framesRun_ = 0;
    zen::DiskFileSystem files_;
    zen::SettingsFile settings_;
    zen::WebShareSheet share_;
    zen::WebLinkOpener links_;
    zen::LocalAdService ads_;
    zen::GlSceneView view_;
    std::unique_ptr<zen::OpenAlAudio> audio_;
};

}  // namespace zentrel
