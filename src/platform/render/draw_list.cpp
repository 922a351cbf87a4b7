/*
 * Numbers textures, decides whether a frame needs drawing, and sorts its quads into single-texture
 * runs. RedrawGate compares a list with the last one it let through. BatchPlan works out the
 * submission order from scratch for each list, reusing its vectors.
 */
#include "platform/render/draw_list.h"

#include <cstring>

namespace zen {

// The two entries take ids 0 and 1, matching kWhiteTexture and kFontTexture, so the first sprite
// gets 2.
TextureNames::TextureNames() : names_{"<white>", "<font>"} {}

TextureId TextureNames::Id(const std::string& sprite) {
    auto it = ids_.find(sprite);
    if (it != ids_.end()) return it->second;
    auto id = static_cast<TextureId>(names_.size());
    names_.push_back(sprite);
    ids_.emplace(sprite, id);
    return id;
}

namespace {

constexpr uint32_t kEnd = UINT32_MAX;

// Quads that only share an edge do not overlap.
bool Overlap(const Quad& a, const Quad& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

static_assert(sizeof(Quad) == 13 * sizeof(float), "quads are compared bytewise: no padding");

bool RedrawGate::NeedsDraw(const DrawList& list, double now) {
    bool same = any_ && list.width == shown_.width && list.height == shown_.height && list.quads.size() == shown_.quads.size() &&
                std::memcmp(list.quads.data(), shown_.quads.data(), list.quads.size() * sizeof(Quad)) == 0;
    // A refused frame leaves shownAt_ alone, so with a refresh of 1 second a picture drawn at 10.0
    // is skipped at 10.5 and drawn again at 11.0. A clock that steps back also causes a draw.
    if (same && now >= shownAt_ && now - shownAt_ < refresh_) return false;
    shown_.width = list.width;
    shown_.height = list.height;
    shown_.quads.assign(list.quads.begin(), list.quads.end());
    shownAt_ = now;
    any_ = true;
    return true;
}

// With quads of textures A, B, A, the third joins the first group if it misses the second quad,
// giving order 0, 2, 1 in two runs; if they overlap, it starts a third run.
void BatchPlan::Plan(const DrawList& list) {
    const auto& quads = list.quads;
    groups_.clear();
    next_.assign(quads.size(), kEnd);
    for (uint32_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        // Back through the groups drawn after the last one of this texture: any overlap pins q.
        size_t g = groups_.size();
        bool joined = false;
        while (g > 0) {
            Group& candidate = groups_[g - 1];
            if (candidate.texture == q.texture) {
                next_[candidate.tail] = i;
                candidate.tail = i;
                ++candidate.count;
                joined = true;
                break;
            }
            bool blocked = false;
            for (uint32_t k = candidate.head; k != kEnd && !blocked; k = next_[k]) blocked = Overlap(quads[k], q);
            if (blocked) break;
            --g;
        }
        if (!joined) groups_.push_back({q.texture, i, i, 1});
    }
    order_.clear();
    runs_.clear();
    for (const Group& g : groups_) {
        runs_.push_back({g.texture, order_.size(), g.count});
        for (uint32_t k = g.head; k != kEnd; k = next_[k]) order_.push_back(k);
    }
}

std::string SpriteResourcePath(const std::string& sprite) { return sprite.find('/') == std::string::npos ? "sprites/" + sprite : sprite; }

}  // namespace zen
