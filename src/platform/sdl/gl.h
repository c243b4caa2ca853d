#pragma once
// OpenGL 3.3 core entry points, taken straight from the system library (Mesa).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace platform::sdl {

// Compiles and links a program from vertex and fragment sources; throws std::runtime_error
// with the driver's log on failure.
GLuint build_program(const char* vertex_source, const char* fragment_source);

// An RGBA texture from bytes (rows as given, row 0 first), linear filtering, clamped.
GLuint make_texture(int width, int height, const void* rgba);

}  // namespace platform::sdl
