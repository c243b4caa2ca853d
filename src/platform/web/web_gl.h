#pragma once
// WebGL2 (OpenGL ES 3.0) entry points, as emscripten provides them.
#include <GLES3/gl3.h>

namespace platform::web {

// Compiles and links a program from GLSL ES 3.00 sources; throws std::runtime_error with the
// browser's log on failure.
GLuint build_program(const char* vertex_source, const char* fragment_source);

// An RGBA texture from bytes (rows as given, row 0 first), linear filtering, clamped.
GLuint make_texture(int width, int height, const void* rgba);

}  // namespace platform::web
