#pragma once
// Shader programs and textures: the small pieces of GL both the renderer and the glyph atlases
// need.
#include "platform/gl/gl_api.h"

namespace platform::gl {

// Compiles and links a program from vertex and fragment bodies (the version line is put in
// front); throws std::runtime_error with the driver's log on failure.
GLuint build_program(const char* vertex_body, const char* fragment_body);

// An RGBA texture from bytes (rows as given, row 0 first), linear filtering, clamped.
GLuint make_texture(int width, int height, const void* rgba);
// Replaces the pixels of a texture made by make_texture: in place when the size is the same.
void update_texture(GLuint texture, int old_width, int old_height, int width, int height,
                    const void* rgba);

// A one-channel texture of size x size, all zero, for a glyph atlas.
GLuint make_alpha_texture(int size);
// Copies a one-channel bitmap (rows of `row_length` bytes) into an alpha texture at (x, y).
void upload_alpha(GLuint texture, int x, int y, int width, int height, int row_length,
                  const unsigned char* pixels);

}  // namespace platform::gl
