#include "web/web_session.h"

#include <filesystem>
#include <iostream>

#include "board/board_dump.h"
#include "engine/dump.h"
#include "platform/web/web_dump.h"
#include "platform/web/web_page.h"

namespace zentrel {

namespace fs = std::filesystem;

namespace {

// Only the test hook's dump reads the journal; between dumps it keeps the latest entries, so a
// long session does not grow it without end.
constexpr size_t kJournalKeep = 512;

template <class T>
void KeepLatest(std::vector<T>& v) {
    if (v.size() > kJournalKeep) v.erase(v.begin(), v.end() - static_cast<std::ptrdiff_t>(kJournalKeep));
}

}  // namespace

WebSession::WebSession(const std::string& root, const std::string& cacheFolder, const zen::FontAtlas& font, zen::PreferenceStore& prefs,
                       zen::RandomSource& random, int width, int height)
    : world_(prefs, random, width, height),
      resources_(root),
      files_(cacheFolder),
      settings_((fs::path(root) / "settings.txt").string()),
      view_(resources_, font, [this](const std::string& line) { world_.Log(line); }) {
    world_.SetLogSink([](const std::string& line) { std::cout << line << std::endl; });
    world_.Platform() = {&resources_, &files_, &share_, &links_, &ads_, &settings_};
    if (!settings_.Problem().empty()) world_.Log(settings_.Problem());
    else if (!settings_.Loaded()) world_.Log("no settings file in " + root + ": every setting reads empty");
}

bool WebSession::Init(std::string& error) {
    if (!view_.Init(error)) return false;
    audio_ = std::make_unique<zen::OpenAlAudio>((fs::path(resources_.ResourceRoot()) / "sounds").string(),
                                                [this](const std::string& line) { world_.Log(line); });
    world_.SetRenderHook([this](zen::World& w) {
        // The advert covers everything.
        view_.Render(w, [this](zen::DrawList& l, zen::TextureNames& t, const zen::FontAtlas& f) { ads_.Draw(l, t, f); });
    });
    return true;
}

void WebSession::Frame(zen::FrameInput input, float dt) {
    int w = 0, h = 0;
    zen::web::FitCanvas(w, h);
    if (w != world_.ScreenWidth() || h != world_.ScreenHeight()) world_.SetScreen(w, h);

    ads_.BeginFrame(dt);
    if (input.pointerDown && ads_.PointerDown(input.x, input.y, world_.ScreenWidth(), world_.ScreenHeight())) input.pointerDown = false;
    if (ads_.Showing()) input = {};  // the advert takes all input while it is up

    world_.RunFrame(dt, input);
    if (audio_) audio_->Update(world_);
    for (auto& line : zen::web::TakePageLog()) world_.Log(line);
    TrimJournal();
}

void WebSession::TrimJournal() {
    zen::Journal& j = world_.Recorded();
    KeepLatest(j.log);
    KeepLatest(j.sounds);
    KeepLatest(j.animations);
    KeepLatest(j.delayed);
}

std::string WebSession::Dump() {
    return zen::DumpWorld(world_, [this](zen::JsonWriter& j) {
        j.Key("board");
        DumpBoard(world_, j);
        zen::DumpWebPlatform(j, share_, links_, ads_, world_.ScreenWidth(), world_.ScreenHeight());
    });
}

bool WebSession::AdvertEvent(const std::string& event, std::string& error) { return ads_.ScriptEvent(event, error); }

}  // namespace zentrel
