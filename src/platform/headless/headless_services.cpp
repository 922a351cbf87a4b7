/*
 * Records what the game asks of the advert service and plays back answers on a script's command.
 * Request and Show each log a call and store the callbacks with their zone, replacing the earlier
 * ones; Deliver then picks a callback by event name and runs it before returning.
 * DumpHeadlessPlatform writes the collected calls out with the shares, links and vibrations.
 */
#include "platform/headless/headless_services.h"

#include "platform/common/service_records_dump.h"

namespace zen {

void ScriptedAdService::Start(const std::string&) {
    started = true;
    calls.push_back({"start", ""});
}

void ScriptedAdService::Request(const std::string& zone, std::function<void(const std::string&)> onResponse,
                                std::function<void(const AdError&)> onError) {
    calls.push_back({"request", zone});
    requestZone_ = zone;
    onResponse_ = std::move(onResponse);
    onRequestError_ = std::move(onError);
    hasRequest_ = true;
}

void ScriptedAdService::Show(const std::string& zone, AdShowCallbacks callbacks) {
    calls.push_back({"show", zone});
    showZone_ = zone;
    show_ = std::move(callbacks);
    hasShow_ = true;
}

// The name is checked first, then whether a Show or Request came before it, so "closed" ahead of a
// Show sets error and returns false. Delivering does not use up the callbacks: the same event can
// be sent again and gets the latest zone.
bool ScriptedAdService::Deliver(const std::string& event, const std::string& text, std::string& error) {
    bool showEvent = event == "opened" || event == "closed" || event == "rewarded" || event == "error";
    bool requestEvent = event == "response" || event == "request-error";
    if (!showEvent && !requestEvent) {
        error = "unknown advert event '" + event + "' (opened, closed, rewarded, error TEXT, response, request-error TEXT)";
        return false;
    }
    if (showEvent && !hasShow_) {
        error = "advert " + event + ": the game has not asked to show an advert";
        return false;
    }
    if (requestEvent && !hasRequest_) {
        error = "advert " + event + ": the game has not requested an advert";
        return false;
    }
    // Copies: a callback may make the game ask again, replacing what is held here.
    if (event == "opened") {
        auto f = show_.opened;
        // An empty callback is skipped, and the event still counts as delivered.
        if (f) f(showZone_);
    } else if (event == "closed") {
        auto f = show_.closed;
        if (f) f(showZone_);
    } else if (event == "rewarded") {
        auto f = show_.rewarded;
        if (f) f(showZone_);
    } else if (event == "error") {
        auto f = show_.error;
        if (f) f({showZone_, text});
    } else if (event == "response") {
        auto f = onResponse_;
        if (f) f(requestZone_);
    } else {
        auto f = onRequestError_;
        if (f) f({requestZone_, text});
    }
    return true;
}

void DumpHeadlessPlatform(JsonWriter& out, const RecordingShareSheet& share, const RecordingLinkOpener& links, const ScriptedAdService& ads,
                          const RecordingHaptics& haptics) {
    // The writer must be inside an open object, since this adds a key to it.
    out.Key("platform").BeginObject();
    DumpServiceRecords(out, share.requests, links.opened, ads.calls);
    out.Key("haptics").BeginArray();
    for (int ms : haptics.pulses) out.Number(ms);
    out.EndArray();
    out.EndObject();
}

}  // namespace zen
