#pragma once
// The renderer's two programs, in the common subset of GLSL 3.30 core and GLSL ES 3.00 (the
// version line comes from gl_api.h): lit meshes, and textured 2D quads with a colour per vertex
// (an alpha texture tints with the colour, an RGBA one is multiplied by it), so that quads of
// one texture and many colours go in one draw call.
namespace platform::gl {

// Every mesh face is flat, so a face's normal, which side of it the eye is on and its diffuse
// light are the same at each of its points: they are worked out per vertex. Only the
// highlight, which follows the direction to the eye, is per pixel. The lights come as unit
// vectors towards them.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model, u_view, u_proj;
uniform mat3 u_normal_matrix;
uniform vec3 u_eye;
uniform int u_lights;
uniform vec3 u_light_to[4];
uniform vec3 u_light_color[4];
out vec3 v_world;
out vec3 v_normal;
out vec3 v_light;
void main() {
    vec4 w = u_model * vec4(a_pos, 1.0);
    v_world = w.xyz;
    vec3 n = normalize(u_normal_matrix * a_normal);
    if (dot(n, u_eye - w.xyz) < 0.0) n = -n;
    v_normal = n;
    vec3 light = vec3(0.32);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_lights) break;
        light += u_light_color[i] * max(dot(n, u_light_to[i]), 0.0);
    }
    v_light = light;
    gl_Position = u_proj * u_view * w;
})";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
precision highp int;  // as the vertex stage's, whose uniforms it shares
in vec3 v_world;
in vec3 v_normal;
in vec3 v_light;
uniform vec4 u_color;
uniform vec3 u_eye;
uniform int u_lights;
uniform vec3 u_light_to[4];
uniform vec3 u_light_color[4];
uniform float u_specular, u_shininess;
out vec4 o_color;
void main() {
    vec3 shine = vec3(0.0);
    if (u_specular > 0.0) {
        vec3 n = normalize(v_normal);
        vec3 view = normalize(u_eye - v_world);
        for (int i = 0; i < 4; ++i) {
            if (i >= u_lights) break;
            vec3 h = normalize(u_light_to[i] + view);
            shine += u_light_color[i] * pow(max(dot(n, h), 0.0), u_shininess);
        }
        shine *= u_specular;
    }
    o_color = vec4(u_color.rgb * v_light + shine, u_color.a);
})";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_proj * vec4(a_pos, 0.0, 1.0);
})";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
uniform int u_alpha_texture;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    o_color = u_alpha_texture == 1 ? vec4(v_color.rgb, v_color.a * t.r) : t * v_color;
})";

}  // namespace platform::gl
