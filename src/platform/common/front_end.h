#pragma once
// What a front end supplies around the game's frame: the platform services the game calls, and
// the window's or page's part of each frame. A headless run supplies the services and nothing
// else; a window or a page adds events, its own screens, drawing and sound.
#include <string>

#include "engine/frame_input.h"

namespace zen {

class AdService;
class Haptics;
class JsonWriter;
class LinkOpener;
class ShareSheet;
class World;

class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    virtual ShareSheet& Share() = 0;
    virtual LinkOpener& Links() = 0;
    virtual AdService& Ads() = 0;
    // The device's vibration; none where there is nothing to vibrate.
    virtual Haptics* Vibration() { return nullptr; }

    // The frame, in the order the app calls these: events, the drawable's size, the front end's
    // own screens and the press they take, whether they hold all input, then after the world's
    // frame the rest (sound, showing the picture, pacing).
    virtual void PollEvents() {}
    virtual bool DrawableSize(int& /*width*/, int& /*height*/) { return false; }
    virtual bool TakePress(float& /*x*/, float& /*y*/) { return false; }
    // The release since the last live frame, once the press before it was taken; the key.
    virtual bool TakeRelease(float& /*x*/, float& /*y*/) { return false; }
    virtual KeyPress TakeKey() { return {}; }
    virtual void BeginOverlays(float /*dt*/) {}
    virtual bool OverlayPointerDown(float /*x*/, float /*y*/, int /*screenW*/, int /*screenH*/) { return false; }
    virtual bool HoldsInput() const { return false; }
    virtual void EndFrame(World& /*world*/) {}
    virtual bool Closed() const { return false; }
    // Whether the player can see and play the game now, and could all the time since the last
    // live frame (false for a minimised window, a hidden page, the page's turn-your-phone picture).
    virtual bool Playable() { return true; }
    // Instead of a live frame while the game cannot be played: wait for events without spinning.
    virtual void WaitWhileUnplayable() {}

    // A script's `advert EVENT [TEXT]`.
    virtual bool AdvertEvent(const std::string& event, const std::string& text, std::string& error) = 0;
    // The front end's part of the dump, after the board.
    virtual void DumpPlatform(JsonWriter& out, int screenW, int screenH) = 0;
};

}  // namespace zen
