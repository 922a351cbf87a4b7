/*
 * Plays a local advert and reports on it through the callbacks its callers hand in. Request and
 * Show never answer from inside the call: they queue the answer through Later, and BeginFrame runs
 * that queue before it advances the countdown. Show accepts a zone only once the answer to a
 * Request for it has run. Countdown, close button and script all end an advert through Finish.
 */
#include "platform/session/local_ad_service.h"

#include <cmath>

#include "platform/render/font_atlas.h"
#include "platform/session/overlay_layout.h"

namespace zen {

void LocalAdService::Start(const std::string&) {
    // The key would identify us to a real network; the stand-in needs none and keeps none.
    started_ = true;
    calls_.push_back({"start", ""});
}

void LocalAdService::Request(const std::string& zone, std::function<void(const std::string&)> onResponse,
                             std::function<void(const AdError&)> onError) {
    calls_.push_back({"request", zone});
    Later([this, zone, onResponse = std::move(onResponse), onError = std::move(onError)] {
        if (zone.empty()) {
            if (onError) onError({zone, "no zone given"});
            return;
        }
        // The local inventory never runs dry: once loaded, a zone's advert can be shown again.
        loaded_.insert(zone);
        // The zone is in loaded_ by now, so the callback may call Show for it straight away.
        if (onResponse) onResponse(zone);
    });
}

void LocalAdService::Show(const std::string& zone, AdShowCallbacks callbacks) {
    calls_.push_back({"show", zone});
    if (showing_) {
        // Only the new caller's error is queued: callbacks_ still belongs to the advert on screen
        // and must stay as it is.
        auto error = callbacks.error;
        Later([error, zone] {
            if (error) error({zone, "an advert is already showing"});
        });
        return;
    }
    if (!loaded_.count(zone)) {
        auto error = callbacks.error;
        Later([error, zone] {
            if (error) error({zone, "no advert loaded"});
        });
        return;
    }
    // Set at once, not when opened is delivered, so a second Show in the same frame is refused.
    showing_ = true;
    elapsed_ = 0;
    zone_ = zone;
    callbacks_ = std::move(callbacks);
    auto opened = callbacks_.opened;
    Later([opened, zone] {
        if (opened) opened(zone);
    });
}

void LocalAdService::BeginFrame(float dt) {
    // The queue is emptied into a local list first because a callback may call Request or Show,
    // which append to pending_. Those answers wait for the next frame, and the loop's own vector
    // does not change under it.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& f : due) f();
    if (!showing_) return;
    elapsed_ += dt;
    if (elapsed_ >= seconds_) Finish(true);
}

void LocalAdService::Finish(bool rewarded) {
    if (!showing_) return;
    // Cleared before the callbacks run, so a Show made from one of them is not refused as already
    // showing.
    showing_ = false;
    // Copies: a callback may ask for the next advert, which replaces what is held here.
    AdShowCallbacks cb = callbacks_;
    std::string zone = zone_;
    if (rewarded && cb.rewarded) cb.rewarded(zone);
    if (cb.closed) cb.closed(zone);
}

void LocalAdService::Close() { Finish(false); }
void LocalAdService::WatchToEnd() { Finish(true); }

Box LocalAdService::CloseButton(int w, int h) { return OverlayLayout{w, h}.At(975, 125, 150, 150, 0.f); }

bool LocalAdService::PointerDown(float x, float y, int w, int h) {
    if (!showing_) return false;
    if (OverlayLayout::Inside(CloseButton(w, h), x, y)) Close();
    // The press that closes the advert counts as taken too, so it does not also land on what lies
    // beneath.
    return true;
}

void LocalAdService::Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) const {
    if (!showing_) return;
    OverlayLayout L{list.width, list.height};
    float s = L.Scale();
    const Colour white{1, 1, 1, 1}, soft{0.82f, 0.84f, 0.95f, 1};
    AddBox(list, textures.Id("bg_menu"), L.Screen(), {0.35f, 0.35f, 0.45f, 1});
    AddBox(list, kWhiteTexture, L.Screen(), {0.05f, 0.04f, 0.12f, 0.55f});

    Box heading = L.At(470, 125, 700, 100, 0.f);
    font.AddLine(list, "Advertisement", 52 * s, L.CentreX(heading), L.CentreY(heading), soft);
    Box close = CloseButton(list.width, list.height);
    AddBox(list, textures.Id("button_round"), close, white);
    Box icon = L.At(975, 125, 90, 90, 0.f);
    AddBox(list, textures.Id("icon_close"), icon, white);

    AddBox(list, textures.Id("panel"), L.At(540, 900, 900, 1050), white);
    AddBox(list, textures.Id("image/Zentrel"), L.At(540, 830, 760, 760), white);
    Box caption = L.At(540, 1300, 900, 90);
    font.AddLine(list, "Zentrel - sort every colour!", 50 * s, L.CentreX(caption), L.CentreY(caption), white);

    float left = Remaining();
    // Rounded up: 4.2 seconds left reads as 5, and the text never says 0 while time remains.
    std::string line = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Reward earned";
    Box count = L.At(540, 1560, 900, 90);
    font.AddLine(list, line, 60 * s, L.CentreX(count), L.CentreY(count), white);
    Box track = L.At(540, 1660, 800, 28);
    AddBox(list, kWhiteTexture, track, {1, 1, 1, 0.25f});
    // After 2 of 5 seconds this is 0.4, which fills 320 of the track's 800 reference pixels. A
    // length of zero counts as full, which avoids the division.
    float done = seconds_ > 0 ? std::min(1.f, elapsed_ / seconds_) : 1.f;
    Box fill = track;
    fill.right = track.left + (track.right - track.left) * done;
    AddBox(list, kWhiteTexture, fill, {1.f, 0.78f, 0.2f, 1});
}

bool LocalAdService::ScriptEvent(const std::string& event, std::string& error) {
    if (!Showing()) {
        error = "advert " + event + ": no advert is showing";
        return false;
    }
    if (event == "closed") {
        Close();
    } else if (event == "rewarded") {
        WatchToEnd();
    } else {
        error = "advert " + event + ": the local advertising service sends that itself (a script can use 'closed' or 'rewarded')";
        return false;
    }
    return true;
}

}  // namespace zen
