/*
 * Turns vertex and fragment source into linked GLES2 programs and holds the sources of the two
 * built-in ones. Each stage is compiled on its own, then both are attached, the attribute
 * locations are bound and the program is linked. A failed compile or link frees the GL objects
 * made up to that point and leaves the driver's log in `error`. The finished object keeps the
 * context generation it was made in, which decides at destruction whether its program number still
 * means anything.
 */
#include "engine/render/Shader.h"

#include "engine/render/GLContext.h"

#include <GLES2/gl2.h>

#include <vector>

namespace engine {

// Positions arrive in world space, so the projection is the sole transform. The varyings have
// lower precision here than in the fragment stage, which GLSL ES allows: only their types must
// agree.
const char* const Shader::POSITION_TEXTURE_COLOR_VERTEX = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The fragment stages take full precision where they have it: Mesa's software
// rasteriser fills a rectangle on its fast linear path only for full-precision shaders.
const char* const Shader::POSITION_TEXTURE_COLOR_FRAGMENT = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
uniform highp sampler2D u_texture;
#else
precision mediump float;
uniform sampler2D u_texture;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const Shader::POSITION_COLOR_VERTEX = R"(
attribute vec2 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_color;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
}
)";

const char* const Shader::POSITION_COLOR_FRAGMENT = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec4 v_color;
void main()
{
    gl_FragColor = v_color;
}
)";

namespace {

// The reported length includes the terminating zero and may be 0 when there is no log. The buffer
// therefore has at least one zeroed char, and the result is then an empty string.
std::string shaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

std::string programLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(size_t(length > 1 ? length : 1));
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

// Returns 0 on failure, a number GL never gives a real shader; otherwise the caller owns the
// shader.
GLuint compile(GLenum stage, const char* source, const std::string& name, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader " + name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " stage does not compile: " + shaderLog(shader);
        // The log goes with the shader object, so this follows the reading of it.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<Shader> Shader::create(const std::string& name, const char* vertexSource,
                                       const char* fragmentSource, std::string& error)
{
    if (!GLContext::isAvailable()) {
        error = "shader " + name + ": no GL context";
        return nullptr;
    }
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bound locations take effect at the next link, so they must be set before it. Names a program
    // does not declare are ignored, which lets all programs share these four calls.
    glBindAttribLocation(program, POSITION, "a_position");
    glBindAttribLocation(program, COLOR, "a_color");
    glBindAttribLocation(program, TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, SLOT, "a_slot");
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader " + name + ": program does not link: " + programLog(program);
        glDeleteProgram(program);
        return nullptr;
    }

    std::unique_ptr<Shader> shader(new Shader);
    shader->name_ = name;
    shader->program_ = program;
    shader->generation_ = GLContext::getGeneration();
    shader->projection_ = glGetUniformLocation(program, "u_projection");
    GLint sampler = glGetUniformLocation(program, "u_texture");
    // The location is -1 for a program without the sampler, such as the colour-only one.
    if (sampler >= 0) {
        // Leaves the program in use as it was, so the renderer's state cache stays true.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program);
        // glUniform1i writes to the program in use, hence the switch; the value is a texture unit,
        // not a texture name.
        glUniform1i(sampler, 0);
        glUseProgram(GLuint(previous));
    }
    return shader;
}

Shader::~Shader()
{
    // After a context change the same number could name another program, so only one of the
    // present generation is deleted.
    if (program_ && GLContext::isAvailable() && generation_ == GLContext::getGeneration())
        glDeleteProgram(program_);
}

int Shader::getUniformLocation(const char* name) const
{
    return glGetUniformLocation(program_, name);
}

} // namespace engine
