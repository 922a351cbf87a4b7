#include "web/web_session.h"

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

}  // namespace

WebSession::WebSession(const std::string& root, const zen::FontAtlas& font) : resources_(root), screen_(*this, share_, links_, font) {}

bool WebSession::DrawableSize(int& width, int& height) {
    zen::web::FitCanvas(width, height);
    return true;
}

bool WebSession::TakePress(float& x, float& y) { return zen::web::TakePress(x, y); }

bool WebSession::Playable() {
    if (zen::web::GamePlayable()) return true;
    float x = 0, y = 0;
    // A press, a release or a key on the turn picture is not a move.
    while (zen::web::TakePress(x, y) || zen::web::TakeRelease(x, y)) {}
    while (zen::web::TakeKey().key != zen::Key::None) {}
    return false;
}

void WebSession::FinishFrame(zen::World& world) {
    // A sound is made or taken from the workers at its first play, but never inside the first
    // frame: that frame goes on screen first.
    if (++framesDone_ == 1) resources_.AllowSounds();
    for (auto& line : zen::web::TakePageLog()) world.Log(line);
    zen::Journal& j = world.Recorded();
    KeepLatest(j.log);
    KeepLatest(j.sounds);
    KeepLatest(j.animations);
    KeepLatest(j.delayed);
    KeepLatest(j.diagnostics);
}

void WebSession::DumpPlatform(zen::JsonWriter& out, const zen::LocalAdService& ads, int screenW, int screenH) {
    zen::DumpPlatformRecords(out, share_.Requests(), links_.Opened(), ads, screenW, screenH);
}

}  // namespace zentrel
