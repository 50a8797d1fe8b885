/*
 * Compiles two shaders, links them and keeps the resulting program's GL name, 0 meaning none. A
 * failed step reports GL's info log and leaves program_ at 0, which the destructor and uniform()
 * test before they call GL. Construction, lookup and deletion of a program need its GL context
 * current.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <utility>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

void reportError(const std::string& text) {
    report(LogLevel::Error, "render", text, WithoutEngine::Dropped);
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        reportError(str("shader does not compile: ", info));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* vertexSource, const char* fragmentSource,
                             std::initializer_list<const char*> attributes) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // One of the two may have compiled; glDeleteShader ignores 0, so both can be passed.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    GLuint location = 0;
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    for (const char* attribute : attributes) glBindAttribLocation(program, location++, attribute);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        reportError(str("shader program does not link: ", info));
        glDeleteProgram(program);
        return;
    }
    program_ = program;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept : program_(std::exchange(o.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    // The old program passes to `o`, whose destructor deletes it; self-move changes nothing.
    std::swap(program_, o.program_);
    return *this;
}

int ShaderProgram::uniform(const char* name) const {
    // GL also returns -1 for a name that is not an active uniform, and glUniform calls ignore that
    // location.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace engine
