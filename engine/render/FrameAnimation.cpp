/*
 * Plays a list of sprite frames by turning an action's progress from 0 to 1 into an index in that
 * list. The duration is the frame time multiplied by the number of frames, so each frame gets an
 * equal share. start() finds the sprite and, if asked, remembers its picture; update() switches
 * frames, and stop() lets go of the sprite.
 */
#include "engine/render/FrameAnimation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

class Animate final : public FiniteAction {
public:
    // The base class is initialised first, so frames.size() is read before the list is moved into
    // frames_.
    Animate(std::vector<Ref<SpriteFrame>> frames, double secondsPerFrame, bool restore)
        : FiniteAction(secondsPerFrame * double(frames.size())),
          frames_(std::move(frames)),
          secondsPerFrame_(secondsPerFrame),
          restore_(restore) {}

    void start(Node* target) override {
        FiniteAction::start(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        assert(sprite_ && "animate(): run frame animations on a Sprite");
        if (sprite_ && restore_) {
            original_ = SpriteFrame::create(sprite_->texture(), sprite_->textureRect());
        }
    }

    void update(float progress) override {
        if (!sprite_ || frames_.empty()) return;
        if (progress >= 1.0f && original_) return sprite_->setFrame(*original_);
        // The small margin puts a frame edge that lands on a multiple of secondsPerFrame, after
        // float rounding of the progress, on the frame that starts there.
        double position = double(std::clamp(progress, 0.0f, 1.0f)) * double(frames_.size());
        // With 4 frames, progress 0.5 gives position 2 and shows index 2. Progress 1 gives
        // position 4, which the minimum brings back to index 3, the last frame.
        size_t index = std::min(size_t(std::floor(position + 1e-4)), frames_.size() - 1);
        if (!sprite_->showsFrame(*frames_[index])) sprite_->setFrame(*frames_[index]);
    }

    void stop() override {
        sprite_ = nullptr;
        FiniteAction::stop();
    }

    Ref<Action> clone() const override {
        // The copy starts without a sprite or a remembered picture; its own start() finds both.
        return makeRef<Animate>(frames_, secondsPerFrame_, restore_);
    }

private:
    std::vector<Ref<SpriteFrame>> frames_;
    double secondsPerFrame_;
    bool restore_;
    Sprite* sprite_ = nullptr;
    Ref<SpriteFrame> original_;
};

}  // namespace

Ref<FiniteAction> animate(std::vector<Ref<SpriteFrame>> frames, double secondsPerFrame,
                          bool restoreFirstFrame) {
    assert(std::find(frames.begin(), frames.end(), nullptr) == frames.end() &&
           "animate(): a frame is null (check the picture loaded)");
    // With asserts compiled out, null frames are dropped here. The duration shrinks with them,
    // because it is worked out from the frames that remain.
    frames.erase(std::remove(frames.begin(), frames.end(), nullptr), frames.end());
    return makeRef<Animate>(std::move(frames), secondsPerFrame, restoreFirstFrame);
}

}  // namespace engine
