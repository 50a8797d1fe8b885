/*
 * Prepares what the overlay tests share: small pictures of known colours, a body sprite to hang
 * overlays on, catalogue entries of three kinds and a record of the log. The constructor writes
 * the pictures before loading the body from them; tests then pass an entry to make() and read back
 * the overlay's layers. Two helpers at the end judge layer images.
 */
#include "SpaFixture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "game/services/Art.h"

namespace spa_test {

using catalogue_test::kRed;
using catalogue_test::kWhite;
using catalogue_test::quadrants;

SpaFixture::SpaFixture(engine::Size surface, std::filesystem::path assetRoot)
    : CatalogueFixture(surface, std::move(assetRoot)) {
    // The sink captures this fixture, so the destructor removes it before lines_ goes away. The
    // text is copied because a string_view does not own its characters.
    sink_ = context().log().addSink(
        [this](engine::LogLevel, std::string_view tag, std::string_view text) {
            lines_.emplace_back(std::string(tag), std::string(text));
        });
    // Pictures are written only into the fixture's own folder. A test that passes another asset
    // root keeps that tree untouched and starts with a null body_, which it must fill before
    // calling make().
    if (context().config().assetRoot == root_) {
        writeSolid("Body.png", 80, 80, {200, 160, 140, 255});
        writePicture("mask_circle.png", catalogue_test::solid(kBrushSide, kBrushSide, kWhite));
        writePicture("Over/paint.png",
                     quadrants(kSide, kSide, catalogue_test::kRed, catalogue_test::kGreen,
                               catalogue_test::kBlue, catalogue_test::kYellow));
        writeSolid("Over/rub.png", kSide, kSide, kRed);
        writeSolid("Over/plain.png", 12, 8, catalogue_test::kBlue);
        body_ = Art::sprite("Body.png");
        // The body is 80 wide and high and placed by its centre, so (100,100) + (40,40) - (40,40)
        // puts its centre, which is also kInBody, on the world point kCentre.
        body_->setPosition(kCentre + engine::Vec2(40, 40) - kInBody);
        layer_->addChild(body_, 0);
    }
}

SpaFixture::~SpaFixture() {
    context().log().removeSink(sink_);
}

// The position equals kInBody, so the overlay's layers are centred on kCentre, as world() assumes.
engine::Value SpaFixture::maskable() const {
    return entry({{"Name", "Foam"},
                  {"Item Code", 102},
                  {"Image", "Over/paint.png"},
                  {"Position", "{40,40}"},
                  {"ZOrder", 2},
                  {"Tag", 1},
                  {"Page Number", 1},
                  {"Maskable", true},
                  {"Removable", false},
                  {"Mask Image Position Offset", "{0,0}"},
                  {"Mask Size", 4}});
}

engine::Value SpaFixture::removable() const {
    return entry({{"Name", "Dust"},
                  {"Item Code", 102},
                  {"Image", "Over/rub.png"},
                  {"Position", "{40,40}"},
                  {"ZOrder", 1},
                  {"Tag", 21},
                  {"Page Number", 1},
                  {"Removable", true}});
}

// Has neither "Maskable" nor "Removable", so it stands for an overlay that is only shown.
engine::Value SpaFixture::plain() const {
    return entry({{"Name", "Flower"},
                  {"Item Code", 120},
                  {"Image", "Over/plain.png"},
                  {"Position", "{60,70}"},
                  {"ZOrder", 5},
                  {"Tag", 30},
                  {"Page Number", 1}});
}

engine::Ref<SpaItem> SpaFixture::make(const engine::Value& e) {
    return SpaItem::createFromEntry(e, body_.get());
}

std::vector<std::string> SpaFixture::logged(const std::string& tag) const {
    std::vector<std::string> texts;
    for (const auto& [t, text] : lines_) {
        if (t == tag) texts.push_back(text);
    }
    return texts;
}

bool isEmpty(const engine::Image& layer) {
    // Starts at the fourth byte and steps by four, so only alpha is read. An image without pixels
    // counts as empty.
    for (size_t i = 3; i < layer.pixels.size(); i += 4) {
        if (layer.pixels[i] != 0) return false;
    }
    return true;
}

// The loop follows the size of a, so b must hold at least as many values; callers pass images of
// equal size. Colour and alpha count alike, and one value going from 10 to 250 gives 240 however
// well the rest agree.
int largestDifference(const engine::Image& a, const engine::Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

}  // namespace spa_test
