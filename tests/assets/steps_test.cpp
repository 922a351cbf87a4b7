// A family the page makes a step at a time must write what its one-go `make` writes: the page's
// files are checked against the build's, and these are the paths that differ between the two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/families.h"
#include "assets/steps.h"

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

// The page's workers draw a one-picture family in bands apart and put the rows together: the
// same picture as drawn whole, whatever the cuts (uneven bands, an empty one, one row). A band
// whose every pixel shows is turned to 8 bits on its own: the same bytes as those rows of the
// whole picture's (the dither follows the row, so cuts off the dither's period count too).
TEST(FamilyBands, DrawnApartAndPutTogetherIsThePictureDrawnWhole) {
    const fs::path tmp = fs::temp_directory_path() / ("zentrel-bands-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    int banded = 0, opaque = 0, clear = 0;
    for (const zentrel::assets::Family& family : zentrel::assets::kFamilies) {
        if (!family.picture) continue;
        SCOPED_TRACE(family.name);
        ++banded;
        const zentrel::assets::Picture& picture = *family.picture;
        Made whole(tmp / "whole"), apart(tmp / "apart");
        zentrel::assets::Output wholeOut = whole.output();
        family.make(wholeOut);
        const int h = picture.height;
        for (const std::vector<int>& cuts : std::vector<std::vector<int>>{{0, h / 3, h / 3, h - 1, h}, {0, 1, h / 2 + 7, h}}) {
            std::vector<float> rows;
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                std::vector<float> band = zentrel::assets::DrawRowsApart(picture, cuts[i], cuts[i + 1]);
                EXPECT_EQ(band.size(), static_cast<size_t>(picture.width) * 4 * (cuts[i + 1] - cuts[i]));
                std::vector<std::uint8_t> bytes{1, 2, 3};
                if (zentrel::assets::OpaqueRowsToRgba8(band, picture.width, cuts[i], bytes)) {
                    ++opaque;
                    const std::vector<std::uint8_t>& all = whole.pictures.at(picture.relative);
                    const size_t at = static_cast<size_t>(picture.width) * 4 * cuts[i];
                    ASSERT_LE(at + bytes.size(), all.size());
                    EXPECT_EQ(bytes.size(), band.size());
                    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(at)))
                        << "rows from " << cuts[i];
                } else if (!band.empty()) {
                    ++clear;
                    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));  // untouched
                }
                rows.insert(rows.end(), band.begin(), band.end());
            }
            zentrel::assets::Output apartOut = apart.output();
            zentrel::assets::WriteAssembled(apartOut, picture, rows);
            EXPECT_EQ(whole.pictures, apart.pictures);
        }
        zentrel::assets::Output apartOut = apart.output();
        EXPECT_THROW(zentrel::assets::WriteAssembled(apartOut, picture, zentrel::assets::DrawRowsApart(picture, 0, h - 1)),
                     std::invalid_argument);
    }
    fs::remove_all(tmp);
    // A band's canvas holds only its rows: it cannot pass for the whole picture.
    EXPECT_THROW(zentrel::assets::Canvas(4, 8, 2, 5).ToRgba8(), std::logic_error);
    EXPECT_GE(banded, 2);  // the menu background and the title
    EXPECT_GT(opaque, 0);  // the menu background
    EXPECT_GT(clear, 0);   // the title, clear around its letters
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
