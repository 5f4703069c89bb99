#pragma once

#include <memory>
#include <string>

namespace engine {

// A linked GLES2 program. Every program the renderer draws with follows one convention,
// so any of them can take the batched vertices:
//
//     attribute vec2 a_position;   // design units, world space
//     attribute vec4 a_color;      // normalised bytes, not premultiplied
//     attribute vec2 a_texCoord;
//     uniform mat4 u_projection;   // world → clip space, set by the renderer
//     uniform sampler2D u_texture; // unit 0
//
// The attribute locations are fixed (POSITION, COLOR, TEX_COORD) before linking; the
// renderer's program for batches of several textures also reads `attribute float a_slot`
// (SLOT), the texture unit of the vertex.
// Programs are made only while a GL context exists and belong to the renderer that
// made them (or to whoever holds the unique_ptr); they must go before the context does.
class Shader {
public:
    enum Attribute : unsigned { POSITION = 0, COLOR = 1, TEX_COORD = 2, SLOT = 3 };

    // The two programs the engine draws with: textured and vertex-coloured, or
    // vertex-coloured only.
    static const char* const POSITION_TEXTURE_COLOR_VERTEX;
    static const char* const POSITION_TEXTURE_COLOR_FRAGMENT;
    static const char* const POSITION_COLOR_VERTEX;
    static const char* const POSITION_COLOR_FRAGMENT;

    // Compiles and links; null with the compiler's or linker's log in `error` (prefixed
    // with `name` and the stage that failed).
    static std::unique_ptr<Shader> create(const std::string& name, const char* vertexSource,
                                          const char* fragmentSource, std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& getName() const { return name_; }
    unsigned getProgram() const { return program_; }
    // -1 when the program has no such uniform (or the compiler dropped it as unused).
    int getUniformLocation(const char* name) const;
    int getProjectionLocation() const { return projection_; }

    // For the renderer: the version of the projection this program last received, so a
    // projection is uploaded once per program and change.
    mutable unsigned projectionVersion = 0;

private:
    Shader() = default;

    std::string name_;
    unsigned program_ = 0;
    unsigned generation_ = 0;
    int projection_ = -1;
};

} // namespace engine
