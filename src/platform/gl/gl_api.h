#pragma once
// The OpenGL entry points and the GLSL version line of the context the renderer draws with:
// OpenGL ES 3.0 (WebGL2) as emscripten provides it, or OpenGL 3.3 core taken straight from
// the system library. The shaders are written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00 and get this version line in front.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace platform::gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
#endif

}  // namespace platform::gl
