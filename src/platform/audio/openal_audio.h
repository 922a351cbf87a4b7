#pragma once
// Plays the world's sound sources through OpenAL. Each frame it follows every source: a new play
// (its play serial changed) restarts the clip from the start, a stop stops it, muting sets the
// gain to 0 without stopping (the music keeps its place), and the loop flag and volume are kept
// up to date. Clips are `<sounds folder>/<clip>.wav`, loaded once. Without a sound device the game
// runs silent, with one log line.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace zen {

class SoundSource;
class World;

class OpenAlAudio {
public:
    using Logger = std::function<void(const std::string&)>;
    OpenAlAudio(std::string soundFolder, Logger log);
    ~OpenAlAudio();
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    // Asked before a clip's file is first read; false when it is not there yet, and the clip is
    // asked for again next frame (the web page makes its sounds while the game runs).
    using ClipPreparer = std::function<bool(const std::string& clip)>;
    void SetClipPreparer(ClipPreparer prepare) { prepare_ = std::move(prepare); }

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
    unsigned BufferFor(const std::string& clip);  // 0 when the clip cannot be had (logged once)
    void Follow(SoundSource& s, Voice& v);
    void Open();  // once; logs when there is no device

    std::string folder_;
    Logger log_;
    ClipPreparer prepare_;
    bool tried_ = false;
    bool firstUpdateSeen_ = false;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::unordered_map<const SoundSource*, Voice> voices_;
    std::unordered_map<std::string, unsigned> buffers_;
};

}  // namespace zen
