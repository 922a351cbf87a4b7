#include "platform/desktop/desktop_dump.h"

namespace zen {

namespace {

void WriteBox(JsonWriter& out, const Box& b) {
    out.BeginArray().Number(b.left).Number(b.top).Number(b.right - b.left).Number(b.bottom - b.top).EndArray();
}

}  // namespace

void DumpDesktopPlatform(JsonWriter& out, const DesktopShareSheet& share, const XdgLinkOpener& links, const LocalAdService& ads,
                         int screenW, int screenH) {
    out.Key("platform").BeginObject();
    out.Key("shares").BeginArray();
    for (auto& r : share.Requests())
        out.BeginObject().Key("file").String(r.file).Key("subject").String(r.subject).Key("text").String(r.text).EndObject();
    out.EndArray();
    out.Key("links").BeginArray();
    for (auto& l : links.Opened()) out.String(l);
    out.EndArray();
    out.Key("ads").BeginArray();
    for (auto& c : ads.Calls()) out.BeginObject().Key("call").String(c.what).Key("zone").String(c.zone).EndObject();
    out.EndArray();
    out.Key("advertScreen").BeginObject();
    out.Key("shown").Bool(ads.Showing());
    out.Key("remaining").Number(ads.Remaining());
    out.Key("close");
    WriteBox(out, LocalAdService::CloseButton(screenW, screenH));
    out.EndObject();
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

void DumpDrawnTexts(JsonWriter& out, const std::vector<DrawnText>& texts) {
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
