// The desktop share sheet (clipboard and notice) and the link opener (no shell between the link
// and the program that opens it).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/share_notice.h"
#include "platform/desktop/xdg_link_opener.h"

namespace {

namespace fs = std::filesystem;

TEST(ShareSheet, CopiesTheTextAndShowsWhereThePictureIs) {
    std::vector<std::string> clipboard;
    // The clipboard is a callback, so the test sees each copy without a window system. The 6 is
    // how many seconds a notice stays up.
    zen::DesktopShareSheet share([&](const std::string& t) { clipboard.push_back(t); }, 6.f);
    EXPECT_FALSE(share.Showing());
    share.Share({"/cache/zentrel/Zentrel.png", "Zentrel", "https://example.org/app"});
    EXPECT_EQ(clipboard, std::vector<std::string>{"https://example.org/app"});
    ASSERT_TRUE(share.Showing());
    auto lines = share.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "/cache/zentrel/Zentrel.png"), lines.end());
    EXPECT_EQ(lines.back(), "Text copied to the clipboard");
    // A press elsewhere goes on to the game; one on the notice dismisses it.
    EXPECT_FALSE(share.PointerDown(10, 10, 540, 960));
    // The box depends on the window size, so it is asked for with the same size that the press is
    // given.
    zen::Box b = zen::DesktopShareSheet::NoticeBox(540, 960);
    EXPECT_TRUE(share.PointerDown((b.left + b.right) / 2, (b.top + b.bottom) / 2, 540, 960));
    EXPECT_FALSE(share.Showing());
    // With no text nothing is copied, so the clipboard list stays at one entry, yet a notice still
    // appears to say that there is no picture.
    share.Share({"", "Zentrel", ""});
    EXPECT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(share.Lines()[1], "No picture to share");
    // A single frame as long as the notice's time ends it without a press.
    share.BeginFrame(6.f);
    EXPECT_FALSE(share.Showing());
}

// Each test works in a folder of its own process and uses small scripts there as the opening
// program, so no real browser or store is started. The log collects what the openers report.
struct LinkOpener : ::testing::Test {
    fs::path dir;
    std::vector<std::string> log;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zentrel-links-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Script(const std::string& name, const std::string& body) {
        fs::path p = dir / name;
        // The temporary stream closes the file at the end of this statement. Linux refuses to run
        // a file that is still open for writing.
        std::ofstream(p) << "#!/bin/sh\n" << body;
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
};

TEST_F(LinkOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
    fs::path out = dir / "args";
    // The script writes each argument on a line of its own, so a link that had been split would
    // show as several lines.
    std::string opener = Script("opener", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> " + out.string() + "; done\n");
    zen::XdgLinkOpener links([&](const std::string& l) { log.push_back(l); }, opener);
    // The link holds characters a shell would act on: spaces, an ampersand, a semicolon and a
    // command substitution. Had a shell read it, the touch would have created the file checked for
    // below.
    const std::string url = "market://details?id=a&b=1;touch " + (dir / "pwned").string() + " $(id)";
    links.Open(url);
    // The opener is a separate process, so its output is complete only after this wait.
    links.WaitAll();
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(links.Opened(), std::vector<std::string>{url});
}

TEST_F(LinkOpener, ReportsAMissingProgramAndAFailedOpen) {
    zen::XdgLinkOpener missing([&](const std::string& l) { log.push_back(l); }, (dir / "no-such-opener").string());
    missing.Open("https://example.org");
    // A program that cannot be started is reported by the call itself, with no wait.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("cannot open https://example.org"), std::string::npos);

    zen::XdgLinkOpener failing([&](const std::string& l) { log.push_back(l); }, Script("failing", "exit 3\n"));
    failing.Open("https://example.org/x");
    // The exit status is known only once the script has ended. Both openers write to the same log,
    // so this failure is its second entry.
    failing.WaitAll();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("could not open https://example.org/x (exit status 3)"), std::string::npos);
}

}  // namespace
