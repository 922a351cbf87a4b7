#pragma once
// The engine's own components: collider, camera, sprite, sound source, particle effect, animator.
// Each is a model whose every call is recorded; the platform draws and plays them.
#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/maths.h"

namespace zen {

class BoxCollider final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::BoxCollider;
    ComponentKind Kind() const override { return kKind; }
    bool enabled = true;
    Vec3 size{1, 1, 1};
    Vec3 center{};
    void DumpInto(JsonWriter& out) const override;
};

// Orthographic, portrait, looking along +z; the visible height is fixed, the width follows the
// screen's aspect ratio.
class Camera final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Camera;
    ComponentKind Kind() const override { return kKind; }
    float halfHeight = 8.9f;
    float Aspect() const;
};

class SpriteRenderer final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::SpriteRenderer;
    ComponentKind Kind() const override { return kKind; }
    std::string sprite;
    bool enabled = true;
    float width = 1, height = 1;  // world units at scale 1
    bool coversView = false;      // a backdrop: drawn at least as large as the view, keeping its shape
    int order = 0;                // higher draws later
    float alpha = 1;
    void DumpInto(JsonWriter& out) const override;
};

class SoundSource final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::SoundSource;
    ComponentKind Kind() const override { return kKind; }
    std::string clip;
    bool loop = false;
    float volume = 1;
    void Play();  // from the start
    void Stop();
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }
    bool Playing() const { return playing_; }
    uint64_t PlaySerial() const { return playSerial_; }  // changes on every Play, for the mixer
    void FinishedPlaying() { playing_ = false; }         // the mixer reached the end of a one-shot
    void DumpInto(JsonWriter& out) const override;

private:
    void Record(const char* event);
    bool muted_ = false;
    bool playing_ = false;
    uint64_t playSerial_ = 0;
};

struct ParticleStyle {
    std::string sprite = "particle";
    float r = 1, g = 1, b = 1;
    int burst = 24;                             // particles per play
    float speed = 4;                            // world units per second
    float lifetime = 0.8f;                      // seconds
    float gravity = -6;                         // world units per second squared
    float size = 0.35f;                         // world units
    bool continuous = false;                    // emits while playing instead of one burst
    float rate = 30;                            // particles per second when continuous
    std::vector<std::array<float, 3>> palette;  // extra colours picked per particle
};

class ParticleEffect final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::ParticleEffect;
    ComponentKind Kind() const override { return kKind; }
    ParticleStyle style;
    void Play();
    void Stop();
    bool Playing() const { return playing_; }
    uint64_t PlaySerial() const { return playSerial_; }
    void DumpInto(JsonWriter& out) const override;

private:
    bool playing_ = false;
    uint64_t playSerial_ = 0;
};

// A keyframe of an animator state's visual track (applied when drawing; the model is untouched).
struct AnimKey {
    float t = 0;
    float dx = 0, dy = 0;  // offset: world units for sprites, reference pixels for UI
    float scale = 1;
    float alpha = 1;
};

struct AnimEvent {
    float t = 0;
    std::string method;
};

struct AnimState {
    std::string name;
    float length = 1;
    std::vector<AnimKey> keys;        // sampled linearly, held after the last key
    std::vector<std::string> frames;  // sprite frames spread over the length, if any
    std::vector<AnimEvent> events;    // methods called on the object's components
};

class Animator final : public Component {
public:
    static constexpr ComponentKind kKind = ComponentKind::Animator;
    ComponentKind Kind() const override { return kKind; }
    std::vector<AnimState> states;
    void Play(const std::string& state);
    const AnimState* Current() const;
    double StartedAt() const { return startedAt_; }
    // The visual sample of the current state at `now` (identity when none plays).
    AnimKey Sample(double now) const;
    std::string FrameAt(double now) const;  // empty when the state has no frames
    void DumpInto(JsonWriter& out) const override;

private:
    int current_ = -1;
    double startedAt_ = 0;
};

}  // namespace zen
