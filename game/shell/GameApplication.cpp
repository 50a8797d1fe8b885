#include "game/shell/GameApplication.h"

#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/files/FileSystem.h"
#include "engine/scene/Director.h"
#include "game/menu/PhotoCapture.h"
#include "game/shell/SplashScene.h"

void GameApplication::configureSurface(engine::SurfaceAttributes& attributes) {
    // RGBA 8888, a depth buffer and the stencil the makeup's painting masks need; no
    // multisampling.
    attributes = engine::SurfaceAttributes{.redBits = 8,
                                           .greenBits = 8,
                                           .blueBits = 8,
                                           .alphaBits = 8,
                                           .depthBits = 24,
                                           .stencilBits = 8,
                                           .samples = 0};
}

bool GameApplication::onLaunched() {
    engine::Context& ctx = engine::Context::current();
    if (!ctx.platform().hasView() && !ctx.platform().createView(kViewName)) return false;
    ctx.director().setAnimationInterval(kAnimationInterval);
    // A photo save cut short by a kill leaves its temporary file; nothing else would remove it.
    ctx.files().removeStaleTemporary(PhotoCapture::kPhotoFile);
    ctx.director().runWithScene(SplashScene::scene());
    return true;
}

void GameApplication::onBackground() {
    engine::Context::current().director().stopAnimation();
}

void GameApplication::onForeground() {
    engine::Context::current().director().startAnimation();
}
