/*
 * Makes pictures and other outputs, whole or in pieces. Stepped work is driven by calling Next
 * until it returns true, and Sequence nests such steps, so a banded picture can be one part of a
 * longer run. Rows may instead come from DrawRowsForWorker, with WriteAssembled writing the file
 * once they are joined. Banded drawing runs the picture's draw function once per range of rows, so
 * it must draw the same thing each time.
 */
#include "assets/steps.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace zentrel::assets {

namespace {

class Once : public Steps {
public:
    explicit Once(std::function<void(Output&)> make) : make_(std::move(make)) {}
    bool Next(Output& out) override {
        make_(out);
        return true;
    }

private:
    std::function<void(Output&)> make_;
};

class Bands : public Steps {
public:
    explicit Bands(const Picture& picture) : picture_(picture), canvas_(picture.width, picture.height) {}
    // With height 100 and band 40, three calls draw rows 0-40, 40-80 and 80-100, and a fourth
    // writes the file and returns true. The band must be above zero, or row_ would never reach the
    // height.
    bool Next(Output& out) override {
        if (row_ < canvas_.Height()) {
            const int to = std::min(row_ + picture_.band, canvas_.Height());
            canvas_.DrawRows(row_, to);
            picture_.draw(canvas_);
            row_ = to;
            return false;
        }
        // The file in a step of its own: turning a large picture to 8 bits takes a few ms too.
        canvas_.DrawRows(0, canvas_.Height());
        out.Png(picture_.relative, canvas_);
        return true;
    }

private:
    Picture picture_;
    Canvas canvas_;
    int row_ = 0;
};

class Sequence : public Steps {
public:
    explicit Sequence(std::vector<std::unique_ptr<Steps>> parts) : parts_(std::move(parts)) {}
    // A part that finishes is freed at once, and the end of the last part is reported in that same
    // call. An empty list is done on the first call.
    bool Next(Output& out) override {
        if (next_ < parts_.size() && parts_[next_]->Next(out)) parts_[next_++].reset();
        return next_ == parts_.size();
    }

private:
    std::vector<std::unique_ptr<Steps>> parts_;
    std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<Steps> OneStep(std::function<void(Output&)> make) { return std::make_unique<Once>(std::move(make)); }

void MakePicture(Output& out, const Picture& picture) {
    Canvas c(picture.width, picture.height);
    picture.draw(c);
    out.Png(picture.relative, c);
}

std::unique_ptr<Steps> PictureInBands(const Picture& picture) { return std::make_unique<Bands>(picture); }

std::vector<float> DrawRowsApart(const Picture& picture, int from, int to) {
    // At height 100, rows 90 to 120 become 90 to 100, and 60 to 20 become the empty range 60 to
    // 60.
    from = std::clamp(from, 0, picture.height);
    to = std::clamp(to, from, picture.height);
    Canvas c(picture.width, picture.height, from, to);
    // A few rows a call: a browser runs a function's first call in its quick first-tier code to
    // the end, and the calls after it in the optimised code it has made meanwhile.
    constexpr int kRowsACall = 16;
    for (int row = from; row < to; row += kRowsACall) {
        c.DrawRows(row, std::min(row + kRowsACall, to));
        picture.draw(c);
    }
    return std::move(c.Premultiplied());
}

WorkerRows DrawRowsForWorker(const Picture& picture, int from, int to, bool bytes) {
    WorkerRows rows;
    rows.floats = DrawRowsApart(picture, from, to);
    // The start is clamped as in DrawRowsApart, so the row number passed here is that of the first
    // row in floats.
    rows.inBytes = bytes && OpaqueRowsToRgba8(rows.floats, picture.width, std::clamp(from, 0, picture.height), rows.rgba);
    if (rows.inBytes) rows.floats = {};
    return rows;
}

void WriteAssembled(Output& out, const Picture& picture, std::vector<float> premultiplied) {
    Canvas c(picture.width, picture.height);
    // A full-size canvas gives the expected count, so a missing or extra band throws before
    // anything is written.
    if (premultiplied.size() != c.Premultiplied().size())
        throw std::invalid_argument(std::string(picture.relative) + ": the bands do not fill the picture");
    c.Premultiplied() = std::move(premultiplied);
    out.Png(picture.relative, c);
}

std::unique_ptr<Steps> InTurn(std::vector<std::unique_ptr<Steps>> parts) { return std::make_unique<Sequence>(std::move(parts)); }

}  // namespace zentrel::assets
