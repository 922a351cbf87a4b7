#pragma once
// The desktop program's part of the dump: what the game asked of the platform (shares, links,
// advert calls), the advert screen and share notice, and where each text label was drawn.
#include <span>
#include <vector>

#include "engine/json_writer.h"
#include "platform/desktop/local_ad_service.h"
#include "platform/desktop/share_notice.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/render/scene_drawer.h"

namespace zen {

void DumpDesktopPlatform(JsonWriter& out, const DesktopShareSheet& share, const XdgLinkOpener& links, const LocalAdService& ads,
                         int screenW, int screenH);
// "advertScreen": whether the local advert screen shows, its countdown and its close button.
void DumpAdvertScreen(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH);
void DumpDrawnTexts(JsonWriter& out, std::span<const DrawnText> texts);

}  // namespace zen
