/*
 * Writes one "platform" object from the records the share sheet, link opener and advert service
 * keep; both helpers add to it before EndObject closes it.
 */
#include "platform/web/web_dump.h"

#include "platform/common/service_records_dump.h"
#include "platform/desktop/desktop_dump.h"

namespace zen {

void DumpWebPlatform(JsonWriter& out, const WebShareSheet& share, const WebLinkOpener& links, const LocalAdService& ads, int screenW,
                     int screenH) {
    out.Key("platform").BeginObject();
    DumpServiceRecords(out, share.Requests(), links.Opened(), ads.Calls());
    DumpAdvertScreen(out, ads, screenW, screenH);
    out.EndObject();
}

}  // namespace zen
