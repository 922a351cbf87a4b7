#pragma once
// The web build's part of the dump: what the game asked of the platform (shares, links, advert
// calls) and the advert screen, in the same shape as the desktop's.
#include "engine/json_writer.h"
#include "platform/desktop/local_ad_service.h"
#include "platform/web/web_link_opener.h"
#include "platform/web/web_share_sheet.h"

namespace zen {

void DumpWebPlatform(JsonWriter& out, const WebShareSheet& share, const WebLinkOpener& links, const LocalAdService& ads, int screenW,
                     int screenH);

}  // namespace zen
