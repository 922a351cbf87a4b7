/*
 * Keeps the state of sounds, effects and animations without drawing or playing anything. Sound
 * calls and animation starts are also appended to the world's record, and DumpInto writes the
 * current state out as JSON. An animator stores only a state index and a start time; Sample and
 * FrameAt work out the picture from the time passed in, so asking changes nothing.
 */
#include "engine/components.h"

#include <algorithm>

#include "engine/json_writer.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace zen {

void BoxCollider::DumpInto(JsonWriter& out) const { out.Key("collider").Bool(enabled); }

float Camera::Aspect() const {
    auto& w = GetWorld();
    // Width over height, so 1080 by 1920 gives 0.5625; a zero height gives 1 instead of a division
    // by zero.
    return w.ScreenHeight() > 0 ? static_cast<float>(w.ScreenWidth()) / static_cast<float>(w.ScreenHeight()) : 1.f;
}

void SpriteRenderer::DumpInto(JsonWriter& out) const {
    out.Key("sprite").String(sprite);
    out.Key("renderer").Bool(enabled);
}

void SoundSource::Record(const char* event) { GetWorld().Recorded().sounds.push_back({Object().name, event}); }
void SoundSource::Play() {
    playing_ = true;
    // The flag stays true when a playing sound is started again, so only the serial shows the
    // restart.
    ++playSerial_;
    Record("play");
}
void SoundSource::Stop() {
    playing_ = false;
    Record("stop");
}
void SoundSource::SetMuted(bool muted) {
    muted_ = muted;
    Record(muted ? "mute" : "unmute");
}
void SoundSource::DumpInto(JsonWriter& out) const {
    out.Key("sound").BeginObject().Key("clip").String(clip).Key("playing").Bool(playing_).Key("muted").Bool(muted_).EndObject();
}

void ParticleEffect::Play() {
    playing_ = true;
    ++playSerial_;
}
void ParticleEffect::Stop() { playing_ = false; }
void ParticleEffect::DumpInto(JsonWriter& out) const {
    out.Key("effect").BeginObject().Key("playing").Bool(playing_).Key("plays").Int(static_cast<int64_t>(playSerial_)).EndObject();
}

// The request is recorded before the lookup, so unknown names appear in the record too. They are
// logged and leave the earlier state running. If two states share a name, the later one wins.
void Animator::Play(const std::string& state) {
    auto& w = GetWorld();
    w.Recorded().animations.push_back({Object().name, state});
    int found = -1;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) found = static_cast<int>(i);
    if (found < 0) {
        w.Log("Animator on " + Object().name + ": no state named " + state);
        return;
    }
    current_ = found;
    startedAt_ = w.Time();
    // Event times count from this start, so each is handed over as a delay.
    for (auto& e : states[static_cast<size_t>(found)].events) w.InvokeOnObject(ObjectRef(), e.method, e.t);
}

// The index points into the public states list, so that list must not shrink below it after Play.
const AnimState* Animator::Current() const { return current_ < 0 ? nullptr : &states[static_cast<size_t>(current_)]; }

AnimKey Animator::Sample(double now) const {
    const AnimState* s = Current();
    if (!s || s->keys.empty()) return {};
    float t = static_cast<float>(now - startedAt_);
    const auto& k = s->keys;
    if (t <= k.front().t) return k.front();
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].t) {
            float span = k[i].t - k[i - 1].t;
            // Keys at 0 and 0.5 with scales 1 and 2, sampled at 0.25, give f = 0.5 and scale 1.5.
            // The search relies on keys sorted by time.
            float f = span > 0 ? (t - k[i - 1].t) / span : 1.f;
            AnimKey r;
            r.t = t;
            r.dx = k[i - 1].dx + (k[i].dx - k[i - 1].dx) * f;
            r.dy = k[i - 1].dy + (k[i].dy - k[i - 1].dy) * f;
            r.scale = k[i - 1].scale + (k[i].scale - k[i - 1].scale) * f;
            r.alpha = k[i - 1].alpha + (k[i].alpha - k[i - 1].alpha) * f;
            return r;
        }
    }
    return k.back();
}

std::string Animator::FrameAt(double now) const {
    const AnimState* s = Current();
    if (!s || s->frames.empty()) return {};
    float t = static_cast<float>(now - startedAt_);
    // Also catches a zero length before the division below, for any time from the start on.
    if (t >= s->length) return s->frames.back();
    // With length 1 and four frames, 0.6 seconds gives 2.4, so index 2. The clamp on the next line
    // keeps rounding from reaching past the last frame.
    size_t i = static_cast<size_t>(std::max(0.f, t) / s->length * static_cast<float>(s->frames.size()));
    return s->frames[std::min(i, s->frames.size() - 1)];
}

void Animator::DumpInto(JsonWriter& out) const {
    out.Key("animator");
    if (auto s = Current()) out.String(s->name);
    else out.Null();
}

}  // namespace zen
