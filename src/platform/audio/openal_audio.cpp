#include "platform/audio/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/components.h"
#include "engine/services.h"
#include "engine/world.h"
#include "platform/audio/wav_file.h"

namespace zen {

namespace {

// Opens the default device. The sound libraries print their own lines while they look for a
// device; without one that is a screenful, so they are kept quiet and we say it once.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    int saved = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) ::dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, 2);
        ::close(saved);
    }
    if (null >= 0) ::close(null);
    return device;
}

}  // namespace

OpenAlAudio::OpenAlAudio(ResourceLoader& resources, Logger log) : resources_(resources), log_(std::move(log)) {}

bool OpenAlAudio::HasDevice() {
    Open();
    return context_ != nullptr;
}

void OpenAlAudio::Open() {
    if (tried_) return;
    tried_ = true;
    ALCdevice* device = OpenQuietly();
    if (!device) {
        if (log_) log_("no sound device: the game runs silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (log_) log_("the sound device cannot be used: the game runs silent");
        return;
    }
    device_ = device;
    context_ = context;
}

OpenAlAudio::~OpenAlAudio() {
    if (!context_) return;
    for (auto& [key, v] : voices_) {
        alSourceStop(v.al);
        alDeleteSources(1, &v.al);
    }
    for (auto& [clip, b] : buffers_)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    // Closing the device is what finishes a file written by a wave-file device.
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlAudio::BufferFor(const std::string& clip, unsigned& out) {
    if (auto it = buffers_.find(clip); it != buffers_.end()) {
        out = it->second;
        return true;
    }
    if (loading_ && loading_->clip == clip) return false;  // on its way
    std::vector<uint8_t> bytes;
    std::string error;
    const ResourceLoader::Load got = resources_.LoadSound(clip, bytes, error);
    if (got == ResourceLoader::Load::Pending) return false;
    out = 0;
    WavData wav;
    if (got == ResourceLoader::Load::Failed || !ParseWav(bytes, wav, error)) {
        buffers_[clip] = 0;
        if (log_) log_("sound \"" + clip + "\" cannot be played: " + error);
        return true;
    }
    if (wav.channels > 2) {
        buffers_[clip] = 0;
        if (log_) log_("sound \"" + clip + "\" cannot be played: " + std::to_string(wav.channels) + " channels");
        return true;
    }
    constexpr size_t kLongClipBytes = 64 * 1024;  // the music and the longer effects
    if (spread_ && bytes.size() > kLongClipBytes) {
        if (loading_) return false;  // one long clip at a time: this one's turn comes after it
        loading_ = std::make_unique<Loading>();
        loading_->clip = clip;
        loading_->wav = std::move(wav);
        return false;
    }
    out = buffers_[clip] = MakeBuffer(clip, wav, wav.Pcm16());
    return true;
}

void OpenAlAudio::StepLoad() {
    if (!loading_) return;
    if (!loading_->converted) {
        loading_->pcm = loading_->wav.Pcm16();
        loading_->converted = true;
        return;
    }
    buffers_[loading_->clip] = MakeBuffer(loading_->clip, loading_->wav, loading_->pcm);
    loading_.reset();
}

unsigned OpenAlAudio::MakeBuffer(const std::string& clip, const WavData& wav, const std::vector<int16_t>& pcm) {
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, wav.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), wav.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
        if (log_) log_("sound \"" + clip + "\" cannot be played: OpenAL refused its samples");
    }
    return buffer;
}

void OpenAlAudio::Follow(SoundSource& s, Voice& v) {
    ALint state = AL_INITIAL;
    alGetSourcei(v.al, AL_SOURCE_STATE, &state);
    if (s.PlaySerial() != v.serial) {
        unsigned buffer = 0;
        if (!BufferFor(s.clip, buffer)) return;  // still being made: played once it is there
        v.serial = s.PlaySerial();
        alSourceStop(v.al);
        alSourcei(v.al, AL_BUFFER, static_cast<ALint>(buffer));
        v.started = buffer != 0 && s.Playing();
        if (v.started) alSourcePlay(v.al);  // a stopped source plays from the start
        state = v.started ? AL_PLAYING : AL_STOPPED;
    }
    alSourcei(v.al, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcef(v.al, AL_GAIN, s.Muted() ? 0.f : std::max(0.f, s.volume));
    if (!s.Playing() && (state == AL_PLAYING || state == AL_PAUSED)) {
        alSourceStop(v.al);
        v.started = false;
    } else if (v.started && state == AL_STOPPED && s.Playing() && !s.loop) {
        v.started = false;
        s.FinishedPlaying();
    }
}

void OpenAlAudio::Update(World& world) {
    // The first frame's picture goes out before the device opens (opening it takes longer than
    // that frame); what the frame played is heard from the next, which finds it by its serial.
    if (!tried_ && !firstUpdateSeen_) {
        firstUpdateSeen_ = true;
        return;
    }
    Open();
    if (!context_) return;
    StepLoad();
    for (auto it = voices_.begin(); it != voices_.end();) {
        auto s = it->second.source.lock();
        if (!s || !s->Alive()) {  // gone with its scene: its sound ends with it
            alSourceStop(it->second.al);
            alDeleteSources(1, &it->second.al);
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    world.ForEachComponent<SoundSource>([&](const std::shared_ptr<SoundSource>& s) {  // no list built per frame
        auto [it, fresh] = voices_.try_emplace(s.get());
        Voice& v = it->second;
        if (fresh) {
            v.source = s;
            alGenSources(1, &v.al);
        }
        Follow(*s, v);
    });
}

}  // namespace zen
