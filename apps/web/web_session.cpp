#include "web/web_session.h"

#include <iostream>

#include "board/board_dump.h"
#include "platform/session/platform_dump.h"
#include "platform/web/web_page.h"

namespace zentrel {

namespace {

// Only the test hook's dump reads the journal; between dumps it keeps the latest entries, so a
// long session does not grow it without end.
constexpr size_t kJournalKeep = 512;

template <class T>
void KeepLatest(std::vector<T>& v) {
    if (v.size() > kJournalKeep) v.erase(v.begin(), v.end() - static_cast<std::ptrdiff_t>(kJournalKeep));
}

zen::SessionSetup Setup(const std::string& root, const std::string& cacheFolder, zen::ShareSheet& share, zen::LinkOpener& links,
                        zen::ResourceLoader& resources, zen::OpenAlAudio::ClipPreparer prepareClip) {
    zen::SessionSetup s;
    s.resources = &resources;
    s.prepareClip = std::move(prepareClip);
    s.resourceRoot = root;
    s.cacheFolder = cacheFolder;
    s.share = &share;
    s.links = &links;
    s.logSink = [](const std::string& line) { std::cout << line << std::endl; };
    return s;
}

}  // namespace

WebSession::WebSession(const std::string& root, const std::string& cacheFolder, const zen::FontAtlas& font, zen::PreferenceStore& prefs,
                       zen::RandomSource& random, int width, int height)
    : resources_(root),
      session_(*this, Setup(root, cacheFolder, share_, links_, resources_, [this](const std::string& clip) { return PrepareClip(clip); }),
               font, prefs, random, width, height) {}

bool WebSession::PrepareClip(const std::string& clip) { return framesDone_ >= 1 && resources_.FileReady("sounds/" + clip + ".wav"); }

bool WebSession::DrawableSize(int& width, int& height) {
    zen::web::FitCanvas(width, height);
    return true;
}

bool WebSession::TakePress(float& x, float& y) { return zen::web::TakePress(x, y); }

bool WebSession::Playable() {
    if (zen::web::GamePlayable()) return true;
    float x = 0, y = 0;
    while (zen::web::TakePress(x, y)) {}  // a press on the turn picture is not a move
    return false;
}

void WebSession::FinishFrame(zen::World& world) {
    ++framesDone_;
    for (auto& line : zen::web::TakePageLog()) world.Log(line);
    zen::Journal& j = world.Recorded();
    KeepLatest(j.log);
    KeepLatest(j.sounds);
    KeepLatest(j.animations);
    KeepLatest(j.delayed);
    KeepLatest(j.diagnostics);
}

std::string WebSession::Dump() {
    return session_.Dump([this](zen::JsonWriter& j) {
        j.Key("board");
        DumpBoard(World(), j);
    });
}

void WebSession::DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) {
    zen::DumpPlatformRecords(out, share_.Requests(), links_.Opened(), ads, screenW, screenH);
}

}  // namespace zentrel
