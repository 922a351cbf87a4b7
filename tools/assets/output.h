// Writes generated files under the output folder and remembers them for
// the manifest. Safe to call from several threads.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "canvas.h"

namespace gen {

class Output {
 public:
  explicit Output(std::filesystem::path root);

  void png(const std::string& relative, const Canvas& canvas);
  // Mono samples in [-1, 1] at kSampleRate, written as 16-bit PCM.
  void wav(const std::string& relative, const std::vector<float>& samples);
  // Writes manifest.txt: every file written so far, sorted.
  void writeManifest();

 private:
  std::filesystem::path prepare(const std::string& relative);

  std::filesystem::path root_;
  std::mutex mutex_;
  std::vector<std::string> files_;
};

}  // namespace gen
