#include "platform/web/web_dump.h"

namespace zen {

void DumpWebPlatform(JsonWriter& out, const WebShareSheet& share, const WebLinkOpener& links, const LocalAdService& ads, int screenW,
                     int screenH) {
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
    Box close = LocalAdService::CloseButton(screenW, screenH);
    out.Key("close").BeginArray().Number(close.left).Number(close.top).Number(close.right - close.left).Number(close.bottom - close.top).EndArray();
    out.EndObject();
    out.EndObject();
}

}  // namespace zen
