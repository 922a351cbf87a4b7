// Writes generated files under the output folder and remembers them for
// the manifest. Safe to call from several threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "assets/canvas.h"

namespace zentrel::assets {

class Output {
public:
    // Takes each picture as 8-bit straight-alpha RGBA, exactly the pixels its PNG would hold.
    using PictureSink = std::function<void(const std::string& relative, int width, int height, std::vector<std::uint8_t> rgba)>;

    // Takes every other file's bytes (the sounds' WAV files).
    using FileSink = std::function<void(const std::string& relative, std::vector<std::uint8_t> bytes)>;

    explicit Output(std::filesystem::path root);
    // Pictures go to `pictures` instead of PNG files (the web page uses them as they are made);
    // sounds go to `files` when given, else they are still written under root.
    Output(std::filesystem::path root, PictureSink pictures, FileSink files = nullptr);

    void Png(const std::string& relative, const Canvas& canvas);
    // Mono samples in [-1, 1] at kSampleRate, written as 16-bit PCM.
    void Wav(const std::string& relative, const std::vector<float>& samples);
    // Writes manifest.txt: every file written so far, sorted.
    void WriteManifest();

private:
    std::filesystem::path Prepare(const std::string& relative);

    std::filesystem::path root_;
    void Remember(const std::string& relative);

    PictureSink pictures_;
    FileSink fileSink_;
    std::mutex mutex_;
    std::vector<std::string> files_;
};

}  // namespace zentrel::assets
