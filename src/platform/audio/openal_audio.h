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
#include <vector>

#include "platform/audio/wav_file.h"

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
    // From now on a long clip is loaded over three frames (read, converted, handed to OpenAL)
    // instead of in one: a slow phone's frame stays short, the clip starts two frames later.
    void SpreadLoads() { spread_ = true; }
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
    // The clip's samples to OpenAL; 0 (logged) when they cannot be played.
    unsigned MakeBuffer(const std::string& clip, const WavData& wav, const std::vector<int16_t>& pcm);
    // One step of the clip being loaded over frames, if any.
    void StepLoad();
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
    bool spread_ = false;
    struct Loading {
        std::string clip;
        WavData wav;
        std::vector<int16_t> pcm;
        bool converted = false;
    };
    std::unique_ptr<Loading> loading_;  // the long clip being loaded over frames
};

}  // namespace zen
