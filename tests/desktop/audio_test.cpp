// Sound for real: OpenAL Soft mixes into a WAV file (its "wave" device) and the test reads what
// was heard. The music is swapped for silence so that only the game's click can be heard.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/ui.h"
#include "engine/world.h"
#include "platform/audio/openal_audio.h"
#include "platform/audio/wav_file.h"
#include "platform/common/disk_files.h"
#include "platform/common/memory_resources.h"
#include "platform/common/settings_file.h"
#include "scenes/scenes.h"

namespace {

namespace fs = std::filesystem;

// Mono 16-bit at 44.1 kHz: silence, or with `loud` a square wave at half scale.
void WriteSilence(const fs::path& path, int frames, bool loud = false) {
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    o.write("RIFF", 4);
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(88200);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    std::string samples(bytes, '\0');
    for (size_t i = 0; loud && i + 1 < samples.size(); i += 2) samples[i + 1] = (i / 2) % 100 < 50 ? 0x40 : static_cast<char>(0xc0);
    o.write(samples.data(), static_cast<std::streamsize>(samples.size()));
}

struct HeardSound : ::testing::Test {
    // OpenAL Soft reads its configuration once per process, so every test here shares one file.
    static fs::path Dir() { return fs::temp_directory_path() / ("zentrel-audio-" + std::to_string(::getpid())); }
    fs::path mix = Dir() / "mix.wav";
    fs::path sounds = Dir() / "sounds";

    void SetUp() override {
        fs::create_directories(sounds);
        fs::path conf = Dir() / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << mix.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        for (auto& e : fs::directory_iterator(fs::path(ZENTREL_RESOURCES) / "sounds"))
            fs::copy_file(e.path(), sounds / e.path().filename(), fs::copy_options::overwrite_existing);
        WriteSilence(sounds / "music.wav", 44100);
        fs::remove(mix);
    }
    void TearDown() override { fs::remove_all(Dir()); }

    // Runs the main menu for about `seconds` of real mixing, pressing Play first if asked; returns
    // the loudest sample the device wrote.
    // With `pendingFrames`, the click is still being made (as in the page) for that many frames
    // after the press: it must be heard once it is there, not dropped. With `spread`, long clips
    // load over frames, as in the page.
    float Loudest(bool press, double seconds, bool soundOff = false, int pendingFrames = 0, bool spread = false) {
        zen::MemoryPreferenceStore prefs;
        if (soundOff) prefs.SetInt("snd", 1);
        zen::SeededRandom random(1);
        zen::World world(prefs, random, 540, 960);
        zen::SettingsFile settings(std::string(ZENTREL_RESOURCES) + "/settings.txt");
        world.Platform().settings = &settings;
        zentrel::RegisterScenes(world);
        world.LoadSceneNow("MainMenu");
        std::vector<std::string> log;
        {
            zen::DiskResources disk(Dir().string());
            zen::MemoryResources files;
            for (auto& e : fs::directory_iterator(sounds)) {
                std::string error;
                const std::string clip = e.path().stem().string();
                EXPECT_EQ(disk.LoadSound(clip, files.sounds[clip], error), zen::ResourceLoader::Load::Ready) << error;
            }
            if (pendingFrames > 0) files.pending.insert("click");
            zen::OpenAlAudio audio(files, [&](const std::string& l) { log.push_back(l); });
            EXPECT_TRUE(audio.HasDevice()) << (log.empty() ? "" : log[0]);
            if (spread) audio.SpreadLoads();
            world.RunFrame(1.f / 60.f);
            audio.Update(world);
            if (press) {
                zen::FrameInput in;
                in.press = world.Find("Play_Btn")->Get<zen::Button>();
                world.RunFrame(1.f / 60.f, in);
                audio.Update(world);
                for (int i = 0; i < pendingFrames; ++i) {
                    world.RunFrame(1.f / 60.f);
                    audio.Update(world);
                }
                files.pending.clear();
            }
            // The device mixes in real time on its own thread: wait until it has written enough.
            const uintmax_t wanted = static_cast<uintmax_t>(seconds * 44100 * 2 * 4);
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            std::error_code ec;
            while ((!fs::exists(mix, ec) || fs::file_size(mix, ec) < wanted) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                world.RunFrame(1.f / 60.f);
                audio.Update(world);
            }
        }  // closing the device finishes the file
        EXPECT_TRUE(log.empty()) << log[0];
        zen::WavData wav;
        std::string error;
        EXPECT_TRUE(zen::ReadWavFile(mix.string(), wav, error)) << error;
        float peak = 0;
        for (float s : wav.Samples()) peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

TEST_F(HeardSound, PressingAButtonIsHeardAndSilenceIsSilent) {
    EXPECT_LT(Loudest(false, 0.5), 1e-4f);
    EXPECT_GT(Loudest(true, 0.5), 0.02f);
}

TEST_F(HeardSound, AClickStillBeingMadeIsHeardOnceItIsThere) { EXPECT_GT(Loudest(true, 0.5, false, 20), 0.02f); }

// A long clip loaded over frames is heard, also while another long one (the music, silent
// here) is on its way; a short one is heard as before.
TEST_F(HeardSound, WithLoadsSpreadLongAndShortClipsAreHeard) {
    EXPECT_GT(Loudest(true, 0.5, false, 0, true), 0.02f);
    WriteSilence(sounds / "click.wav", 2 * 44100, true);
    EXPECT_GT(Loudest(true, 0.5, false, 0, true), 0.02f);
}

TEST_F(HeardSound, AMutedClickPlaysUnheard) {
    // With the sound switch off the menu mutes its click: it still plays, at gain 0.
    EXPECT_LT(Loudest(true, 0.5, true), 1e-4f);
}

}  // namespace
