/*
 * Hands each picture or sound either to a sink given at construction or to a file under the root,
 * and records its relative name both ways. The names gather in files_, guarded by the mutex, and
 * WriteManifest lists those recorded so far, so it belongs after the last Png or Wav call.
 */
#include "assets/output.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "assets/audio.h"

namespace zentrel::assets {

void WritePngFile(const std::filesystem::path& path, const Canvas& canvas);

Output::Output(std::filesystem::path root) : root_(std::move(root)) {}

Output::Output(std::filesystem::path root, PictureSink pictures, FileSink files)
    : root_(std::move(root)),
      pictures_(std::move(pictures)),
      fileSink_(std::move(files)) {}

void Output::Remember(const std::string& relative) {
    std::lock_guard<std::mutex> lock(mutex_);
    files_.push_back(relative);
}

std::filesystem::path Output::Prepare(const std::string& relative) {
    std::filesystem::path path = root_ / relative;
    // The lock covers making the folder and recording the name but not the file write that
    // follows, so threads can write different files at once.
    std::lock_guard<std::mutex> lock(mutex_);
    std::filesystem::create_directories(path.parent_path());
    files_.push_back(relative);
    return path;
}

void Output::Png(const std::string& relative, const Canvas& canvas) {
    if (pictures_) {
        Remember(relative);
        pictures_(relative, canvas.Width(), canvas.Height(), canvas.ToRgba8());
        return;
    }
    WritePngFile(Prepare(relative), canvas);
}

void Output::Wav(const std::string& relative, const std::vector<float>& samples) {
    if (fileSink_) {
        Remember(relative);
        fileSink_(relative, WavBytes(samples));
        return;
    }
    WriteWavFile(Prepare(relative), samples);
}

void Output::WriteManifest() {
    std::vector<std::string> sorted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sorted = files_;
    }
    std::sort(sorted.begin(), sorted.end());
    // unique drops only neighbouring repeats, so the sort must come first; a name written twice is
    // then listed once.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::filesystem::path path = root_ / "manifest.txt";
    std::string text;
    for (const std::string& name : sorted) text += name + '\n';
    WriteFileBytes(path, text.data(), text.size());
}

}  // namespace zentrel::assets
