#pragma once
// The headless platform: share sheet, link opener and advertising service that record what the
// game asked of them, and an advertising service whose callbacks a script delivers.
#include <string>
#include <vector>

#include "engine/json_writer.h"
#include "engine/services.h"
#include "platform/common/front_end.h"

namespace zen {

class RecordingShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override { requests.push_back(request); }
    std::vector<ShareRequest> requests;
};

class RecordingLinkOpener : public LinkOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Vibrations the game asked for, in milliseconds. Off unless the player turns them on, as on a
// desktop.
class RecordingHaptics : public Haptics {
public:
    bool OnByDefault() const override { return false; }
    void Pulse(int milliseconds) override { pulses.push_back(milliseconds); }
    std::vector<int> pulses;
};

// Holds the callbacks of the latest request and the latest show; `advert EVENT` delivers them.
class ScriptedAdService : public AdService {
public:
    void Start(const std::string& appKey) override;
    void Request(const std::string& zone, std::function<void(const std::string&)> onResponse,
                 std::function<void(const AdError&)> onError) override;
    void Show(const std::string& zone, AdShowCallbacks callbacks) override;
    // Events: opened, closed, rewarded, error TEXT, response, request-error TEXT.
    bool Deliver(const std::string& event, const std::string& text, std::string& error);

    struct Call {
        std::string what, zone;
    };
    std::vector<Call> calls;  // start / request / show, in order (the key is never kept)
    bool started = false;

private:
    std::string requestZone_, showZone_;
    std::function<void(const std::string&)> onResponse_;
    std::function<void(const AdError&)> onRequestError_;
    AdShowCallbacks show_;
    bool hasRequest_ = false, hasShow_ = false;
};

// Writes "platform": {"shares", "links", "ads", "haptics"} into a dump.
void DumpHeadlessPlatform(JsonWriter& out, const RecordingShareSheet& share, const RecordingLinkOpener& links, const ScriptedAdService& ads,
                          const RecordingHaptics& haptics);

// The headless run's front end: the recording services and the scripted advert service, no
// events, no screen of its own, no drawing or sound.
class HeadlessFrontEnd : public FrontEnd {
public:
    ShareSheet& Share() override { return share; }
    LinkOpener& Links() override { return links; }
    AdService& Ads() override { return ads; }
    Haptics* Vibration() override { return &haptics; }
    bool AdvertEvent(const std::string& event, const std::string& text, std::string& error) override {
        return ads.Deliver(event, text, error);
    }
    void DumpPlatform(JsonWriter& out, int, int) override { DumpHeadlessPlatform(out, share, links, ads, haptics); }

    RecordingShareSheet share;
    RecordingLinkOpener links;
    ScriptedAdService ads;
    RecordingHaptics haptics;
};

}  // namespace zen
