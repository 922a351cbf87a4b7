#pragma once
// One game on the headless backend driven by zentrel-sim script lines, with the board's rules
// checked after every frame. A run of lines that breaks a rule is a zentrel-sim script.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/world.h"
#include "fuzz/invariants.h"
#include "platform/common/disk_files.h"
#include "platform/common/launch_options.h"
#include "platform/headless/headless_services.h"

namespace zentrel::fuzz {

// Pictures decoded once per process: every scene load asks for the same files again, and the
// fuzzer loads thousands of scenes.
class CachedResources : public zen::ResourceLoader {
public:
    explicit CachedResources(std::string root) : disk_(std::move(root)) {}
    zen::Picture LoadPicture(const std::string& path) override;
    Load LoadSound(const std::string& clip, std::vector<uint8_t>& wav, std::string& error) override {
        return disk_.LoadSound(clip, wav, error);
    }
    bool LoadFont(const std::string& name, std::vector<uint8_t>& ttf, std::string& error) override {
        return disk_.LoadFont(name, ttf, error);
    }
    std::string ResourceRoot() const override { return disk_.ResourceRoot(); }

private:
    zen::DiskResources disk_;
};

// Files kept in memory, and a stand-in for the PNG encoder (a picture's bytes are not what the
// rules are about, and encoding the share picture costs as much as a thousand frames).
class MemoryFiles : public zen::FileSystem {
public:
    std::string CacheFolder() override { return "cache"; }
    bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) override;
    std::string Join(const std::string& folder, const std::string& file) override { return folder + "/" + file; }
    std::vector<uint8_t> EncodePng(const zen::Picture& picture) override;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
};

struct Stats {
    uint64_t frames = 0, checks = 0, settledChecks = 0;
};

class Session {
public:
    Session(const zen::LaunchOptions& options, const std::string& resources, Stats& stats);
    // Runs one script line. False with `error` for a line the game cannot take (nothing ran);
    // a broken rule is reported by Failure(), and no further frame is checked after it.
    bool Run(const std::string& line, std::string& error);
    const std::string& Failure() const { return failure_; }
    zen::World& World() { return app_.GetWorld(); }

private:
    void Frame(const zen::FrameInput& input, float dt);

    Stats& stats_;
    CachedResources resources_;
    MemoryFiles files_;
    zen::HeadlessFrontEnd headless_;
    zen::App app_;
    CheckContext context_;
    std::string failure_;
};

// The options line a kept script starts with ("# zentrel-sim --seed 3 --scene ..."), and back.
std::string OptionsLine(const zen::LaunchOptions& o);
bool ParseOptionsLine(const std::string& line, zen::LaunchOptions& o, std::string& error);

struct ReplayResult {
    std::string failure;  // the broken rule, or empty
    std::string badLine;  // a line the game could not take (the script is not a valid one)
    size_t linesRun = 0;  // lines run up to and including the failing one
};
// Runs a script from the start, stopping at the first broken rule or bad line.
ReplayResult Replay(const zen::LaunchOptions& options, const std::string& resources, const std::vector<std::string>& lines, Stats& stats);

}  // namespace zentrel::fuzz
