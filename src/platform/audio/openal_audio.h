#pragma once
// Plays the world's sound sources through OpenAL. Each frame it follows every source: a new play
// (its play serial changed) restarts the clip from the start, a stop stops it, muting sets the
// gain to 0 without stopping (the music keeps its place), and the loop flag and volume are kept
// up to date. Clips come from the resource loader, loaded once (one still being made is asked for
// again next frame). Without a sound device the game runs silent, with one log line.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace zen {

class ResourceLoader;
class SoundSource;
class World;

class OpenAlAudio {
public:
    using Logger = std::function<void(const std::string&)>;
    OpenAlAudio(ResourceLoader& resources, Logger log);
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // The device opens at the second Update (or when asked here), after the first frame is shown.
    bool HasDevice();
    void Update(World& world);
    size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        std::weak_ptr<SoundSource> source;
        unsigned al = 0;
        uint64_t serial = 0;
        bool started = false;  // this voice was told to play and has not been seen to end
    };
    // 0 when the clip cannot be had (logged once); false while it is still being made.
    bool BufferFor(const std::string& clip, unsigned& buffer);
    void Follow(SoundSource& s, Voice& v);
    void Open();  // once; logs when there is no device

    ResourceLoader& resources_;
    Logger log_;
    bool tried_ = false;
    bool firstUpdateSeen_ = false;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<const SoundSource*, Voice> voices_;
    std::unordered_map<std::string, unsigned> buffers_;
};

}  // namespace zen
