// A family the page makes a step at a time must write what its one-go `make` writes: the page's
// files are checked against the build's, and these are the paths that differ between the two.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/families.h"

namespace {

namespace fs = std::filesystem;

struct Made {
    std::map<std::string, std::vector<std::uint8_t>> pictures;  // straight RGBA by relative path
    fs::path root;

    explicit Made(const fs::path& folder) : root(folder) { fs::create_directories(root); }
    zentrel::assets::Output output() {
        return zentrel::assets::Output(
            root, [this](const std::string& relative, int, int, std::vector<std::uint8_t> rgba) { pictures[relative] = std::move(rgba); });
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::ifstream f(e.path(), std::ios::binary);
            out[fs::relative(e.path(), root).string()].assign(std::istreambuf_iterator<char>(f), {});
        }
        return out;
    }
};

TEST(FamilySteps, MakeTheSameFilesAsTheFamilyInOneGo) {
    const fs::path tmp = fs::temp_directory_path() / ("zentrel-steps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    int stepped = 0;
    for (const zentrel::assets::Family& family : zentrel::assets::kFamilies) {
        if (!family.steps) continue;
        SCOPED_TRACE(family.name);
        ++stepped;
        Made whole(tmp / family.name / "whole"), inSteps(tmp / family.name / "steps");
        zentrel::assets::Output wholeOut = whole.output();
        family.make(wholeOut);
        zentrel::assets::Output stepsOut = inSteps.output();
        auto steps = family.steps();
        int count = 1;
        while (!steps->Next(stepsOut)) ++count;
        EXPECT_GT(count, 4) << "a stepped family should take several steps";
        EXPECT_FALSE(whole.pictures.empty() && whole.files().empty());
        EXPECT_EQ(whole.pictures, inSteps.pictures);
        EXPECT_EQ(whole.files(), inSteps.files());
    }
    fs::remove_all(tmp);
    EXPECT_GE(stepped, 2);  // the music and the share picture at least
}

// The page's art workers take the sounds as bytes, not files: the same bytes as the files.
TEST(FamilyOutput, SoundsHandedOverAsBytesAreTheFilesBytes) {
    const fs::path tmp = fs::temp_directory_path() / ("zentrel-sink-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    Made onDisk(tmp);
    zentrel::assets::Output diskOut = onDisk.output();
    zentrel::assets::MakeSounds(diskOut);
    std::map<std::string, std::string> handed;
    zentrel::assets::Output sinkOut(
        tmp / "unused", [](const std::string&, int, int, std::vector<std::uint8_t>) {},
        [&](const std::string& relative, std::vector<std::uint8_t> bytes) { handed[relative].assign(bytes.begin(), bytes.end()); });
    zentrel::assets::MakeSounds(sinkOut);
    EXPECT_FALSE(fs::exists(tmp / "unused"));
    EXPECT_FALSE(handed.empty());
    EXPECT_EQ(onDisk.files(), handed);
    fs::remove_all(tmp);
}

}  // namespace
