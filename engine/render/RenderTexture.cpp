#include "engine/render/RenderTexture.h"

#include <cassert>

#include "engine/base/Diagnostics.h"
#include "engine/files/FileSystem.h"
#include "engine/render/GlDevice.h"
#include "engine/render/PictureRows.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SaveQueue.h"

namespace engine {
namespace {

// Rows read back per band when saving: a multiple of the encoder's 16-row blocks, small
// enough that the encoder starts soon, large enough that each read's fixed cost stays small.
constexpr int kSaveBandRows = 64;

}  // namespace

Ref<RenderTexture> RenderTexture::create(std::shared_ptr<GlDevice> device, int width, int height) {
    assert(width > 0 && height > 0 && "RenderTexture::create: size must be positive");
    if (width <= 0 || height <= 0) return nullptr;
    return makeRef<RenderTexture>(std::move(device), width, height);
}

RenderTexture::RenderTexture(std::shared_ptr<GlDevice> device, int width, int height)
    : width_(width), height_(height), device_(std::move(device)) {
    if (device_) target_ = RenderTarget::create(device_, width, height);
    texture_ = target_ ? target_->texture() : Texture::createOn(nullptr, width, height, nullptr);
    // Its display sprite then draws only the tiles something was drawn into.
    if (target_) texture_->trackDrawnTiles();
    if (target_) clear({0, 0, 0, 0});  // new GL textures hold undefined pixels
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(width), float(height)});
    sprite_ = makeRef<Sprite>(texture_);
    sprite_->setFlippedY(true);
    sprite_->setPosition(float(width) / 2, float(height) / 2);
    addChild(sprite_);
}

RenderTexture::~RenderTexture() {
    assert(!begun_ && "a RenderTexture was destroyed between begin() and end()");
}

const Ref<Texture>& RenderTexture::texture() const {
    return texture_;
}

Renderer* RenderTexture::activeRenderer() const {
    return target_ ? device_->renderer() : nullptr;
}

void RenderTexture::begin() {
    assert(!begun_ && "RenderTexture::begin: already begun; call end() first");
    Renderer* renderer = activeRenderer();
    if (!renderer || begun_) return;
    renderer->pushTarget(*target_);
    begun_ = renderer;
}

void RenderTexture::beginWithClear(Color4F color) {
    begin();
    if (begun_) begun_->clear(color);
}

void RenderTexture::end() {
    assert((begun_ || !target_) && "RenderTexture::end: begin() was not called");
    if (!begun_) return;
    begun_->popTarget();
    begun_ = nullptr;
}

void RenderTexture::clear(Color4F color) {
    beginWithClear(color);
    end();
}

void RenderTexture::drawNode(Node& node) {
    assert((begun_ || !target_) && "RenderTexture::drawNode: call begin() first");
    if (begun_) node.visit(*begun_, VisitState{});
}

Image RenderTexture::readPixels() const {
    if (!target_) return {};
    return target_->readPixels();
}

void RenderTexture::saveToJpeg(FileSystem& files, const std::string& fileName,
                               std::function<void(bool)> done) {
    Renderer* renderer = device_ ? device_->renderer() : nullptr;
    if (!renderer) {
        report(LogLevel::Error, "render", str("cannot save ", fileName, ": no renderer"));
        if (done) done(false);
        return;
    }
    // The save's threads wake while the name is checked and the rows are made.
    if (target_) renderer->saves().wakeForSave();
    // Refused names (outside the writable folder, or none) are logged by the file system.
    std::optional<std::filesystem::path> path = files.resolveWritable(fileName);
    if (!target_ || !path) {
        if (!target_)
            report(LogLevel::Error, "render", str("cannot save ", fileName, ": no GL texture"));
        renderer->saves().fail(fileName, std::move(done));
        return;
    }
    // The save's threads take it first and encode each band as it lands. Every band is read before
    // this returns, kept as GL stores them: the save owns these pixels, whatever is drawn
    // later.
    auto rows = std::make_shared<PictureRows>(width_, height_);
    renderer->saves().saveJpeg(rows, *path, fileName, std::move(done));
    // Without threads nothing encodes while the rows come in: they are read in as few reads
    // as they can be (each read costs the driver a flush and a mapping: 36 bands took 0.04 ms
    // more than two).
    const bool inBands = renderer->saves().encodesWhileReading();
    target_->readInto(*rows, inBands ? kSaveBandRows : height_);
}

}  // namespace engine
