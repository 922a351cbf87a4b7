// Pictures from disk: the header is read first, so a small file that declares a huge picture is
// refused with a message instead of asking for gigabytes.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/disk_files.h"
#include "platform/common/image_codec.h"

namespace fs = std::filesystem;

namespace {

// Each byte is 200, alpha included, at four bytes a pixel. The cast makes the product a size_t
// instead of an int.
zen::Picture Solid(int w, int h) {
    zen::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    return p;
}

// A real PNG of 1 x 1 whose header then claims another size (the data stays that of one pixel).
std::vector<uint8_t> Declaring(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = zen::EncodePng(Solid(1, 1));
    // A PNG has 8 signature bytes, then the header chunk's length and type at 4 bytes each, so the
    // width starts at byte 16 and the height at 20, high byte first: 4097 is written as 00 00 10
    // 01. The chunk's checksum is not recomputed.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(h >> (24 - 8 * i));
    }
    return png;
}

TEST(PictureFile, ALargerPictureThanTheGameUsesIsRefusedByItsHeader) {
    struct Case {
        uint32_t w, h;
    };
    // One past the limit in each direction, then sizes whose byte counts overflow a signed 32-bit
    // int: 30000 x 30000 x 4 is 3.6 billion.
    for (Case c : {Case{4097, 1}, Case{1, 4097}, Case{30000, 30000}, Case{0x7fffffff, 2}}) {
        std::string error;
        zen::Picture p = zen::DecodePng(Declaring(c.w, c.h), &error, "big.png");
        EXPECT_TRUE(p.Empty());
        EXPECT_EQ(error, "big.png: the picture is " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                             ", larger than the 4096 x 4096 the game can use");
    }
}

// The fuzzer's find: a small file whose image-data chunk claims more bytes than the file holds
// made the decoder reserve 2 GB for it.
TEST(PictureFile, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = zen::EncodePng(Solid(2, 2));
    size_t idat = 8;
    // Steps from chunk to chunk: 4 bytes of length, 4 of type, the data and 4 of checksum, hence
    // 12 plus the length. The header's 13 data bytes take the first step from 8 to 33. The walk
    // relies on the encoder having written an IDAT chunk.
    while (std::string(png.begin() + static_cast<long>(idat) + 4, png.begin() + static_cast<long>(idat) + 8) != "IDAT")
        idat += 12 + (size_t{png[idat]} << 24 | size_t{png[idat + 1]} << 16 | size_t{png[idat + 2]} << 8 | png[idat + 3]);
    // The second length equals the file's size, so it only runs past the end because the chunk
    // starts further in; a check of the length alone against the size would let it through.
    for (uint32_t length : {0x78000000u, static_cast<uint32_t>(png.size())}) {
        std::vector<uint8_t> bad = png;
        for (int i = 0; i < 4; ++i) bad[idat + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
        std::string error;
        EXPECT_TRUE(zen::DecodePng(bad, &error, "cut.png").Empty());
        EXPECT_EQ(error, "cut.png: damaged PNG picture (a chunk runs past the end of the file)");
    }
    // The unchanged bytes decode, so the refusals above come from the length alone.
    std::string error;
    EXPECT_EQ(zen::DecodePng(png, &error).width, 2) << error;
}

TEST(PictureFile, APictureAtTheLimitStillLoads) {
    std::string error;
    // The limit is inclusive; two rows keep the pixels to 32768 bytes.
    zen::Picture p = zen::DecodePng(zen::EncodePng(Solid(4096, 2)), &error);
    EXPECT_EQ(p.width, 4096);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(error, "");
}

TEST(PictureFile, TheResourceLoaderSaysWhyAPictureWasRefusedButNotThatOneIsMissing) {
    std::string t = (fs::temp_directory_path() / "zentrel-picture-XXXXXX").string();
    fs::path dir = ::mkdtemp(t.data());
    fs::create_directories(dir / "image");
    std::vector<uint8_t> huge = Declaring(20000, 20000);
    std::ofstream(dir / "image" / "big.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
    std::ofstream(dir / "image" / "junk.png") << "not a picture";
    std::vector<std::string> log;
    // The callback holds a reference to the log, which is declared first and so outlives the
    // loader.
    zen::DiskResources resources(dir.string(), [&](const std::string& line) { log.push_back(line); });

    EXPECT_TRUE(resources.LoadPicture("image/big").Empty());
    EXPECT_TRUE(resources.LoadPicture("image/junk").Empty());
    EXPECT_TRUE(resources.LoadPicture("image/none").Empty());
    // Three loads but two lines: the missing picture adds none. The assertion also guards the
    // indexing below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("big.png: the picture is 20000 x 20000, larger than the 4096 x 4096 the game can use"), std::string::npos)
        << log[0];
    EXPECT_NE(log[1].find("junk.png: not a PNG picture"), std::string::npos) << log[1];
    fs::remove_all(dir);
}

}  // namespace
