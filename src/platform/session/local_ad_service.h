#pragma once
// The advertising service on the desktop and in the browser: a local stand-in with the service's interface. A
// request loads an advert for its zone (answered on the next frame); showing it opens a full-screen
// advert screen that the renderer draws over the game, with a countdown and a close button, and
// that takes all input while it is up. Watching to the end rewards (rewarded, then closed);
// closing early only closes. A real SDK would take this file's place.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/services.h"
#include "platform/render/draw_list.h"

namespace zen {

class FontAtlas;

class LocalAdService : public AdService {
public:
    explicit LocalAdService(float seconds = 5.f) : seconds_(seconds) {}

    void Start(const std::string& appKey) override;
    void Request(const std::string& zone, std::function<void(const std::string&)> onResponse,
                 std::function<void(const AdError&)> onError) override;
    void Show(const std::string& zone, AdShowCallbacks callbacks) override;

    // Once a frame, before the world's frame: delivers the answers due and runs the countdown.
    void BeginFrame(float dt);
    bool Showing() const { return showing_; }
    float Remaining() const { return showing_ ? std::max(0.f, seconds_ - elapsed_) : 0.f; }
    const std::string& Zone() const { return zone_; }
    // A press while the advert is up; the close button closes it. True when the press was taken
    // (every press is, while the screen is up).
    bool PointerDown(float x, float y, int screenW, int screenH);
    void Close();       // as the close button
    void WatchToEnd();  // as if the countdown ran out now
    // A script's `advert EVENT`: "closed" presses close, "rewarded" watches to the end; the
    // service sends every other callback itself. False with `error` otherwise.
    bool ScriptEvent(const std::string& event, std::string& error);

    static Box CloseButton(int screenW, int screenH);
    void Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) const;

    struct Call {
        std::string what, zone;
    };
    const std::vector<Call>& Calls() const { return calls_; }  // start / request / show, in order
    bool Started() const { return started_; }

private:
    void Later(std::function<void()> f) { pending_.push_back(std::move(f)); }
    void Finish(bool rewarded);
    float seconds_;
    float elapsed_ = 0;
    bool started_ = false;
    bool showing_ = false;
    std::string zone_;
    AdShowCallbacks callbacks_;
    std::set<std::string> loaded_;
    std::vector<std::function<void()>> pending_;
    std::vector<Call> calls_;
};

}  // namespace zen
