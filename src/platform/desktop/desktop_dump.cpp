/*
 * Writes the desktop platform's state as keys into a JSON object that the caller has already
 * opened and will close. The platform dump nests the service records, the advert screen and the
 * share notice under one key, while the drawn texts form a separate array. Everything is read
 * through const references, so dumping changes no game state.
 */
#include "platform/desktop/desktop_dump.h"

#include "platform/common/service_records_dump.h"

namespace zen {

namespace {

// A box holds its edges but is written as left, top, width, height: edges 10, 20, 110, 70 become
// [10,20,100,50].
void WriteBox(JsonWriter& out, const Box& b) {
    out.BeginArray().Number(b.left).Number(b.top).Number(b.right - b.left).Number(b.bottom - b.top).EndArray();
}

}  // namespace

void DumpAdvertScreen(JsonWriter& out, const LocalAdService& ads, int screenW, int screenH) {
    out.Key("advertScreen").BeginObject();
    out.Key("shown").Bool(ads.Showing());
    out.Key("remaining").Number(ads.Remaining());
    out.Key("close");
    WriteBox(out, LocalAdService::CloseButton(screenW, screenH));
    out.EndObject();
}

void DumpDesktopPlatform(JsonWriter& out, const DesktopShareSheet& share, const XdgLinkOpener& links, const LocalAdService& ads,
                         int screenW, int screenH) {
    out.Key("platform").BeginObject();
    DumpServiceRecords(out, share.Requests(), links.Opened(), ads.Calls());
    DumpAdvertScreen(out, ads, screenW, screenH);
    // The key is written even with no notice showing, as null, so a reader can tell a hidden
    // notice from a missing field.
    out.Key("notice");
    if (share.Showing()) {
        out.BeginArray();
        for (auto& l : share.Lines()) out.String(l);
        out.EndArray();
    } else {
        out.Null();
    }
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
