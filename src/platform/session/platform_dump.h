#pragma once
// The platform's part of the dump, the same on every target: what the game asked of the platform
// (shares, links, advert calls), the advert screen, and where each text label was drawn.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/json_writer.h"
#include "engine/services.h"
#include "platform/render/scene_drawer.h"
#include "platform/session/local_ad_service.h"

namespace zen {

// "platform": the records and the advert screen, then whatever `more` writes into the same object.
void DumpPlatformRecords(JsonWriter& out, const std::vector<ShareRequest>& shares, const std::vector<std::string>& links,
                         const LocalAdService& ads, int screenW, int screenH, const std::function<void(JsonWriter&)>& more = {});
// "advertScreen": whether the local advert screen shows, its countdown and its close button.
void DumpAdvertScreen(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH);
void DumpDrawnTexts(JsonWriter& out, std::span<const DrawnText> texts);

}  // namespace zen
