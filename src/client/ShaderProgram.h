#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace varn {

// A linked GLSL program. Compile and link errors are logged with the program's name and
// the driver's message; a failed program reads as not valid and draws nothing.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    bool Valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint Id() const { return program_; }

private:
    GLuint Compile(GLenum stage, const char* source);
    void Release();

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace varn
