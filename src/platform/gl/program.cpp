/*
 * Builds shader programs and fills textures through plain GL calls, handing raw GL names to the
 * caller, who must delete them. Program building compiles both stages, links them and turns a
 * failure into an exception carrying the driver's log, after deleting what it had created. The
 * texture functions leave their texture bound to the active unit and set the unpack state they
 * need before each upload.
 */
#include "platform/gl/program.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::gl {
namespace {

// The driver's log of a shader or program, for the failure message.
template <class GetIv, class GetLog>
std::string info_log(GLuint object, GetIv get_iv, GetLog get_log) {
    GLint len = 0;
    get_iv(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length includes the closing null and is 0 when there is no log; at least one
    // zero byte keeps the result a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(std::max(len, 1)), '\0');
    get_log(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const char* body) {
    // GLSL wants the version line before any other code, so it goes in as the first of two
    // null-terminated strings, which GL joins.
    const char* sources[2] = {kGlslVersion, body};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 2, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is read before the deletion.
        const std::string log = info_log(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        throw std::runtime_error("shader does not compile: " + log);
    }
    return s;
}

// Acts on the texture currently bound. The default minifying filter needs mipmaps; with only level
// 0 uploaded, the texture would be incomplete and sample as black.
void set_filtering() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GLuint build_program(const char* vertex_body, const char* fragment_body) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex_body);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment_body);
    } catch (...) {
        // The second compile can throw, and nothing else would free the first shader.
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; they go when the program is deleted,
    // including on the link failure below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = info_log(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        throw std::runtime_error("shader program does not link: " + log);
    }
    return p;
}

GLuint make_texture(int width, int height, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    set_filtering();
    return t;
}

// The old size must be that of the storage the texture has now. A different size allocates new
// storage under the same name, so ids held elsewhere stay valid and the filtering is kept.
void update_texture(GLuint texture, int old_width, int old_height, int width, int height,
                    const void* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (old_width == width && old_height == height)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

GLuint make_alpha_texture(int size) {
    // The cast comes before the multiplication, so the product is computed in size_t and not in
    // int. Passing zeros rather than null gives the unused texels a defined value.
    const std::vector<unsigned char> zero(static_cast<std::size_t>(size) * size, 0);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    set_filtering();
    return t;
}

void upload_alpha(GLuint texture, int x, int y, int width, int height, int row_length,
                  const unsigned char* pixels) {
    if (width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Lets a bitmap with padded rows be read in place: width 5 with row length 8 takes bytes 0 to
    // 4, then 8 to 12.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, row_length);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
    // This is context state; left set, it would make later uploads step through their rows with
    // the wrong stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace platform::gl
