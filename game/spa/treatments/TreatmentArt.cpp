/*
 * Small helpers the treatments share for playing picture frames and late voice-overs. framesOf()
 * gathers the frames that load, and animationOr() turns them into an action that can go straight
 * into a sequence, even when there are none.
 */
#include "game/spa/treatments/TreatmentArt.h"

#include "engine/actions/Actions.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/Texture.h"
#include "game/services/Art.h"
#include "game/services/Sfx.h"

namespace spa {

std::vector<engine::Ref<engine::SpriteFrame>> framesOf(const std::vector<std::string>& paths,
                                                       engine::Rect rect) {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (const auto& path : paths)
        if (auto texture = Art::texture(path))
            frames.push_back(engine::SpriteFrame::create(texture, rect));
    return frames;
}

engine::Ref<engine::Action> animationOr(std::vector<engine::Ref<engine::SpriteFrame>> frames,
                                        double secondsPerFrame) {
    // A zero delay rather than null, so the steps after it in the caller's sequence still run.
    if (frames.empty()) return engine::delay(0);
    return engine::animate(std::move(frames), secondsPerFrame);
}

void voiceOverAfter(engine::Node& on, double seconds, const char* file) {
    // Copied because the call runs later, when the caller's `file` may be gone.
    std::string path = file;
    on.runAction(engine::sequence({engine::delay(seconds), engine::callFunc([path] {
                                       Sfx::playsoundeffect(path.c_str(), false);
                                   })}));
}

}  // namespace spa
