/*
 * Writes the platform's state as JSON for the dump. Each Dump function starts with a key, so the
 * caller must already have an object open, and each closes what it opened.
 */
#include "platform/session/platform_dump.h"

#include "platform/common/service_records_dump.h"

namespace zen {

namespace {

// Written as left, top, width, height, not as edges: a box from (900, 50) to (1050, 200) becomes
// [900, 50, 150, 150].
void WriteBox(JsonWriter& out, const Box& b) {
    out.BeginArray().Number(b.left).Number(b.top).Number(b.right - b.left).Number(b.bottom - b.top).EndArray();
}

}  // namespace

void DumpAdvertScreen(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH) {
    out.Key("advertScreen").BeginObject();
    out.Key("shown").Bool(ads.Showing());
    out.Key("remaining").Number(ads.Remaining());
    // The button's place depends on the screen size alone, so it is written even while no advert
    // shows.
    out.Key("close");
    WriteBox(out, LocalAdService::CloseButton(screenW, screenH));
    out.EndObject();
}

void DumpPlatformRecords(JsonWriter& out, const std::vector<ShareRequest>& shares, const std::vector<std::string>& links,
                         const LocalAdService& ads, int screenW, int screenH, const std::function<void(JsonWriter&)>& more) {
    out.Key("platform").BeginObject();
    DumpServiceRecords(out, shares, links, ads.Calls());
    DumpAdvertScreen(out, ads, screenW, screenH);
    if (more) more(out);
    out.EndObject();
}

void DumpDrawnTexts(JsonWriter& out, std::span<const DrawnText> texts) {
    out.Key("drawnTexts").BeginArray();
    for (auto& t : texts) {
        out.BeginObject().Key("object").String(t.object).Key("text").String(t.text).Key("box");
        WriteBox(out, t.box);
        out.Key("colour").BeginArray().Number(t.colour.r).Number(t.colour.g).Number(t.colour.b).Number(t.colour.a).EndArray();
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace zen
