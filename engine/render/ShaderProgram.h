#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

// A linked GLSL ES program. Attributes are bound to locations 0, 1, 2... in the order given,
// so vertex layouts can be set up without querying names. Internal to the render module.
class ShaderProgram {
public:
    ShaderProgram() = default;
    // Compiles and links; on failure the program is invalid and the log says why.
    ShaderProgram(const char* vertexSource, const char* fragmentSource,
                  std::initializer_list<const char*> attributes);
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& o) noexcept;
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;

    bool isValid() const { return program_ != 0; }
    uint32_t name() const { return program_; }
    int uniform(const char* name) const;

private:
    uint32_t program_ = 0;
};

}  // namespace engine
