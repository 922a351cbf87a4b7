#include "assets/steps.h"

#include <algorithm>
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

std::unique_ptr<Steps> InTurn(std::vector<std::unique_ptr<Steps>> parts) { return std::make_unique<Sequence>(std::move(parts)); }

}  // namespace zentrel::assets
