#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class FileSystem;
class GlDevice;
class RenderTarget;

// A texture that nodes are drawn into, shown by a display sprite. Draw into it between
// begin() and end(): world coordinates are the texture's pixels (y up), whatever the window
// size. Its contents are stored bottom-up as GL stores them; the display sprite is flipped so
// that the node shows them upright, and has its own blend function, filtering, opacity and
// visibility. A plain sprite made from texture() shows them upside down unless flipped.
//
// The node is placed like a sprite: its content is the texture's size and the anchor its
// centre. Do not draw a render texture into itself (nor the scene holding it).
class RenderTexture : public Node {
public:
    // A texture of `width` x `height` pixels on `device` (a renderer's device()), cleared to
    // transparent; it is drawn into through the renderer drawing with that device. Without a
    // device the node exists but draws and saves nothing.
    static Ref<RenderTexture> create(std::shared_ptr<GlDevice> device, int width, int height);
    RenderTexture(std::shared_ptr<GlDevice> device, int width, int height);
    ~RenderTexture() override;

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }

    // Redirects drawing into this texture until end(). Pairs may nest across textures.
    void begin();
    void beginWithClear(Color4F color);
    void end();
    // begin, clear, end.
    void clear(Color4F color);
    // Draws `node` and its children into the texture as they would draw at the root of a
    // scene; call between begin() and end(). Pass the running scene to capture the screen.
    void drawNode(Node& node);

    // The display sprite (a child of this node).
    Sprite& sprite() const { return *sprite_; }
    // The texture drawn into: stays the same for the node's lifetime.
    const Ref<Texture>& texture() const;

    // The contents as a picture, top row first.
    Image readPixels() const;
    // Writes the contents to `fileName` in the writable folder of `files` as a JPEG (quality
    // 90) on background threads. The pixels are read back before this returns (the save owns
    // them: nothing drawn later reaches the file), in bands that those threads encode as they
    // land, kept as GL stores them. `done(success)` runs on the main thread at a later frame, once
    // the file is complete (the next frame in deterministic mode); a "file" event is recorded then.
    void saveToJpeg(FileSystem& files, const std::string& fileName,
                    std::function<void(bool success)> done);

private:
    Renderer* activeRenderer() const;

    int width_, height_;
    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> target_;
    Ref<Texture> texture_;
    Ref<Sprite> sprite_;
    Renderer* begun_ = nullptr;
};

}  // namespace engine
