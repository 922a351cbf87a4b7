#pragma once
// The dump's record of what the game asked of the platform: "shares", "links" and "ads" keys,
// written into an open object. Every backend keeps these lists the same way.
#include <string>
#include <vector>

#include "engine/json_writer.h"
#include "engine/services.h"

namespace zen {

// `adCalls`: items with `what` (start / request / show) and `zone`.
template <class AdCalls>
void DumpServiceRecords(JsonWriter& out, const std::vector<ShareRequest>& shares, const std::vector<std::string>& links,
                        const AdCalls& adCalls) {
    out.Key("shares").BeginArray();
    for (auto& r : shares)
        out.BeginObject().Key("file").String(r.file).Key("subject").String(r.subject).Key("text").String(r.text).EndObject();
    out.EndArray();
    out.Key("links").BeginArray();
    for (auto& l : links) out.String(l);
    out.EndArray();
    out.Key("ads").BeginArray();
    for (auto& c : adCalls) out.BeginObject().Key("call").String(c.what).Key("zone").String(c.zone).EndObject();
    out.EndArray();
}

}  // namespace zen
