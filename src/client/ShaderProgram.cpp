/*
 * Compiles a vertex and a fragment shader, links them into one OpenGL program and owns the result.
 * The program id doubles as the state: 0 means there is nothing to draw with, and both a failed
 * build and a release end there. A GL context must be current for building and for destroying a
 * built program.
 */
#include "client/ShaderProgram.h"

#include <vector>

#include "platform/engine/Log.h"

namespace varn {

ShaderProgram::~ShaderProgram() {
    Release();
}

void ShaderProgram::Release() {
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
}

// Gives the shader to the caller to delete, or logs the driver's message and returns 0.
GLuint ShaderProgram::Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // Holds at least one zero character, so the text is terminated even when the driver has no
    // message.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    Log::Error("client: shader '" + name_ + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + text.data());
    glDeleteShader(shader);
    return 0;
}

bool ShaderProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    // The old program goes first, so a failed rebuild leaves none rather than the previous one.
    Release();
    // Set before compiling, because Compile puts the name in its error message.
    name_ = name;
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Checked only after both stages have compiled, so one run logs the errors of both.
    if (vertex == 0 || fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        if (fragment != 0) glDeleteShader(fragment);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // A shader attached to a program is only marked here, and GL frees it together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program_, length, nullptr, text.data());
    Log::Error("client: shader '" + name_ + "' does not link: " + text.data());
    // Comes after the log is read, since the log goes with the program.
    Release();
    return false;
}

}  // namespace varn
