#pragma once

namespace engine {

class Context;
class RenderSurface;

// Installs a renderer on `context` drawing to `surface`, sets the director's window size to the
// surface's pixels, and installs the director's drawer that draws the running scene into it
// every frame (finished background saves are delivered at the start of each frame; they use
// the threads the context's configuration allows).
void attachSurface(Context& context, RenderSurface& surface);

}  // namespace engine
