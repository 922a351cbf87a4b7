/*
 * Records each share request, hands its text to the copy callback and shows a notice for a limited
 * time. One countdown drives it all: Share starts it, BeginFrame runs it down, a click inside the
 * box zeroes it, and both drawing and hit testing stop when it reaches zero. The requests stay
 * recorded after the notice has gone.
 */
#include "platform/desktop/share_notice.h"

#include <algorithm>

#include "platform/render/font_atlas.h"
#include "platform/session/overlay_layout.h"

namespace zen {

void DesktopShareSheet::Share(const ShareRequest& request) {
    requests_.push_back(request);
    if (!request.text.empty() && copy_) copy_(request.text);
    // A share made while a notice is up restarts the full time, and the notice switches to the
    // newest request.
    left_ = seconds_;
}

void DesktopShareSheet::BeginFrame(float dt) { left_ = std::max(0.f, left_ - dt); }

// Drawing and PointerDown both take the box from here, so the clickable area matches the visible
// one.
Box DesktopShareSheet::NoticeBox(int w, int h) { return OverlayLayout{w, h}.At(540, 1920 - 250, 1000, 380, 1.f); }

bool DesktopShareSheet::PointerDown(float x, float y, int w, int h) {
    if (!Showing() || !OverlayLayout::Inside(NoticeBox(w, h), x, y)) return false;
    left_ = 0;
    return true;
}

std::vector<std::string> DesktopShareSheet::Lines() const {
    if (requests_.empty()) return {};
    const ShareRequest& r = requests_.back();
    std::vector<std::string> lines{"Share " + (r.subject.empty() ? std::string("this game") : r.subject)};
    if (r.file.empty()) {
        lines.push_back("No picture to share");
    } else {
        lines.push_back("Picture saved to");
        lines.push_back(r.file);
    }
    lines.push_back(r.text.empty() ? "No text to copy" : "Text copied to the clipboard");
    return lines;
}

void DesktopShareSheet::Draw(DrawList& list, TextureNames& textures, const FontAtlas& font) const {
    if (!Showing()) return;
    OverlayLayout L{list.width, list.height};
    float s = L.Scale();
    // With 0.2 seconds left the fade is 0.5, and the panel's alpha 0.485; above 0.4 seconds it is
    // held at 1.
    float fade = std::min(1.f, left_ / 0.4f);  // fades out over its last moments
    Box box = NoticeBox(list.width, list.height);
    AddBox(list, textures.Id("panel_wide"), box, {1, 1, 1, 0.97f * fade});
    auto lines = Lines();
    float maxWidth = (box.right - box.left) * 0.9f;
    // One more gap than lines leaves equal room above the first and below the last: four lines in
    // a box 380 high sit 76 apart.
    float lineH = (box.bottom - box.top) / static_cast<float>(lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        float px = (i == 0 ? 50.f : 40.f) * s;
        float w = font.Measure(lines[i], px);
        // Shrinks in proportion to the overrun: 40 px text measuring 1200 against a limit of 900
        // is drawn at 30 px.
        if (w > maxWidth) px *= maxWidth / w;  // a long path shrinks to fit the notice
        float y = box.top + lineH * static_cast<float>(i + 1);
        font.AddLine(list, lines[i], px, L.CentreX(box), y, {1, 1, 1, fade});
    }
}

}  // namespace zen
