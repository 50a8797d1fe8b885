#include "engine/render/ScreenCopy.h"

#include <GLES2/gl2.h>

#include "engine/render/GlCheck.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

const char* kCopyVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
varying vec2 v_uv;
void main() {
    v_uv = a_uv;
    gl_Position = vec4(a_position, 0.0, 1.0);
})";

const char* kCopyFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv); })";

}  // namespace

ScreenCopy::ScreenCopy() : program_(kCopyVertex, kCopyFragment, {"a_position", "a_uv"}) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    quad_ = buffer;
}

ScreenCopy::~ScreenCopy() {
    GLuint buffer = quad_;
    glDeleteBuffers(1, &buffer);
}

void ScreenCopy::copy(const RenderTarget& frame, Size screen) {
    GLint framebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The renderer turns blending off for draws that replace; leave it as it was.
    GLboolean blended = glIsEnabled(GL_BLEND);
    glDisable(GL_BLEND);
    // A clip the renderer holds cuts its own drawing, not the copy to the screen.
    GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // The renderer sets the viewport only when it binds a target, so the next frame would be
    // drawn through the screen's viewport into the game's frame: zoomed and cropped once the
    // screen is no longer the game's size. The frame's own is put back afterwards.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The frame keeps the size the game was laid out for; a screen of another size shows it
    // scaled and centred between black bars.
    Size size{float(frame.width()), float(frame.height())};
    Rect box = letterbox(size, screen);
    if (box.size.width != screen.width || box.size.height != screen.height) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The whole screen is the viewport; the quad covers the box (GL's y counts from the
    // bottom, the letterbox's from the top).
    glViewport(0, 0, GLsizei(screen.width), GLsizei(screen.height));
    float x0 = box.minX() / screen.width * 2 - 1, x1 = box.maxX() / screen.width * 2 - 1;
    float y0 = 1 - box.maxY() / screen.height * 2, y1 = 1 - box.minY() / screen.height * 2;
    // Corners, then their texture coordinates.
    const float vertices[] = {x0, y0, x1, y0, x0, y1, x1, y1, 0, 0, 1, 0, 0, 1, 1, 1};
    glUseProgram(program_.name());
    glBindTexture(GL_TEXTURE_2D, frame.texture()->glName());
    GLint arrayBuffer = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof vertices, vertices, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(8 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    if (blended) glEnable(GL_BLEND);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    GLAM_GL_CHECK("screen copy");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

}  // namespace engine
