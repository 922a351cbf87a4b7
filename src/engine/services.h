#pragma once
// What the game needs from outside the engine: the platform supplies one of each. Every call and
// callback happens on the main loop.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zen {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, straight alpha
    bool Empty() const { return width == 0 || height == 0; }
};

// Where the game's pictures, sounds and font come from: files on the desktop, made in the page
// on the web, memory in tests.
class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // `path` like "image/Zentrel" (no extension); an empty picture when it cannot be had.
    virtual Picture LoadPicture(const std::string& path) = 0;
    enum class Load { Ready, Pending, Failed };
    // The bytes of sound `clip`'s WAV file ("click"). Pending while it is still being made (ask
    // again on a later frame); Failed with `error` when it cannot be had.
    virtual Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) = 0;
    // The bytes of the font file `name` ("DejaVuSans-Bold.ttf"); false with `error` when it
    // cannot be had.
    virtual bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) = 0;
    virtual std::string ResourceRoot() const = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::string CacheFolder() = 0;
    // Creates or replaces the whole file; false when it could not be written.
    virtual bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
    // The platform's path form of folder + file name.
    virtual std::string Join(const std::string& folder, const std::string& file) = 0;
    // PNG bytes of a picture; empty when it cannot be encoded.
    virtual std::vector<uint8_t> EncodePng(const Picture& picture) = 0;
};

struct ShareRequest {
    std::string file;
    std::string subject;
    std::string text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request) = 0;
};

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

struct AdError {
    std::string zone;
    std::string message;
};

struct AdShowCallbacks {
    std::function<void(const std::string&)> opened;
    std::function<void(const std::string&)> closed;
    std::function<void(const std::string&)> rewarded;
    std::function<void(const AdError&)> error;
};

// The advertising service's interface: start with the application key, request a full-screen
// advert for a zone, show the advert of a zone.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void Start(const std::string& appKey) = 0;
    virtual void Request(const std::string& zone, std::function<void(const std::string&)> onResponse,
                         std::function<void(const AdError&)> onError) = 0;
    virtual void Show(const std::string& zone, AdShowCallbacks callbacks) = 0;
};

// Named settings (store page, link scheme, advert key...), from the settings file with an
// environment override.
class Settings {
public:
    virtual ~Settings() = default;
    virtual std::string Get(const std::string& name) const = 0;
};

// A short vibration, where the device has one.
class Haptics {
public:
    virtual ~Haptics() = default;
    // Whether a player who never chose gets them (a phone does; a desktop has none to give).
    virtual bool OnByDefault() const = 0;
    virtual void Pulse(int milliseconds) = 0;
};

struct Services {
    ResourceLoader* resources = nullptr;
    FileSystem* files = nullptr;
    ShareSheet* share = nullptr;
    LinkOpener* links = nullptr;
    AdService* ads = nullptr;
    Settings* settings = nullptr;
    Haptics* haptics = nullptr;  // none: the game never vibrates
};

}  // namespace zen
