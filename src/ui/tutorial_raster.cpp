/*
 * Draws the meshes under a node into an RGBA picture on the CPU. Each mesh's corners are moved to
 * world space and projected by the camera, then its triangles are lit with one colour each and
 * filled through a depth buffer onto a canvas `supersample` times as large in both directions.
 * Averaging that canvas down gives the picture. The canvas and the depth buffer are made anew for
 * each call and shared by all the meshes of that call, so nearer surfaces win whatever order the
 * meshes are visited in.
 */
#include "ui/tutorial_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/scene_camera.h"

namespace ui {
namespace {

using platform::Node;

// The window's mesh pass: ambient light and, without lights of its own, a key light from
// above the camera's left and a soft fill from the right.
constexpr float kAmbient = 0.32f;

// World-space directions in which the light travels; the shading negates them to point from the
// surface to the light.
struct Lights {
    glm::vec3 direction[2];
    float strength[2] = {0.75f, 0.3f};
};

// Walks up from the node and stops at `root`, so what hangs above the root has no say, while an
// inactive root hides everything below it.
bool ShownUnder(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->active_self()) return false;
        if (n == &root) return true;
    }
    return true;
}

// A mesh corner on the enlarged canvas, so `at` counts samples rather than pixels of the finished
// picture.
struct Projected {
    glm::vec2 at;  // pixels
    float depth;   // distance in front of the camera
};

// Holds references only: the canvas and the depth buffer must outlive it, and the buffer needs one
// float per canvas pixel, row after row without gaps.
class Raster {
  public:
    Raster(cv::Mat& colour, std::vector<float>& depth) : colour_(colour), depth_(depth) {}

    // Fills the triangle with one colour where it is nearer than what is drawn: row by row,
    // over the pixels whose middles lie inside it.
    void Triangle(const Projected& a, const Projected& b, const Projected& c, cv::Vec4b ink) {
        // Twice the signed area; its sign is ignored, so both windings are filled. It also equals
        // `n.z` below, so leaving out slivers here keeps the slopes from dividing by zero.
        const float area = Edge(a.at, b.at, c.at);
        if (std::abs(area) < 1e-8f) return;
        // The depth over the picture: the plane through the three corners.
        const glm::vec3 d1(b.at - a.at, b.depth - a.depth), d2(c.at - a.at, c.depth - a.depth);
        const glm::vec3 n = glm::cross(d1, d2);
        // Steps within the plane are perpendicular to n, which gives the change in depth per pixel
        // to the right and per row.
        const float dzdx = -n.x / n.z, dzdy = -n.y / n.z;
        const int w = colour_.cols, h = colour_.rows;
        const float lo = std::min({a.at.y, b.at.y, c.at.y}),
                    hi = std::max({a.at.y, b.at.y, c.at.y});
        // Row y is tested at y + 0.5: corners from 2.3 to 4.4 give rows 2 and 3, with middles at
        // 2.5 and 3.5. Clamping to the canvas keeps the row pointers valid.
        const int y0 = std::max(0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int y1 = std::min(h - 1, static_cast<int>(std::floor(hi - 0.5f)));
        const Projected* corners[3] = {&a, &b, &c};
        for (int y = y0; y <= y1; ++y) {
            const float yc = static_cast<float>(y) + 0.5f;
            float left = std::numeric_limits<float>::max(),
                  right = std::numeric_limits<float>::lowest();
            for (int e = 0; e < 3; ++e) {
                const glm::vec2 p = corners[e]->at, q = corners[(e + 1) % 3]->at;
                // Counting only one end of each edge makes a corner lying exactly on the row
                // belong to one edge, not two. A level edge matches neither test, so the division
                // below never meets a zero height.
                if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
                    const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            // No edge crossed this row, so both bounds still hold their starting extremes.
            if (left > right) continue;
            const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
            // The right end is left out: a span from 2.5 to 5.5 fills pixels 2 to 4, and pixel 5
            // falls to the neighbour sharing that edge, so the two neither overlap nor leave a
            // gap.
            const int x1 = std::min(w - 1, static_cast<int>(std::ceil(right - 0.5f)) - 1);
            if (x0 > x1) continue;
            cv::Vec4b* row = colour_.ptr<cv::Vec4b>(y);
            float* depthRow =
                depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            // Depth at the middle of the first pixel, from corner a along both slopes; the loop
            // then only adds `dzdx`.
            float z =
                a.depth + dzdx * (static_cast<float>(x0) + 0.5f - a.at.x) + dzdy * (yc - a.at.y);
            for (int x = x0; x <= x1; ++x, z += dzdx) {
                // At equal depth the triangle drawn first stays.
                if (z >= depthRow[x]) continue;
                depthRow[x] = z;
                row[x] = ink;
            }
        }
    }

  private:
    static float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }

    cv::Mat& colour_;
    std::vector<float>& depth_;
};

// Clamps before scaling, so light above full strength saturates instead of wrapping round in the
// byte; 0.5 becomes 128.
cv::Vec4b ToPixel(glm::vec4 c) {
    auto byte = [](float v) {
        return static_cast<uchar>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

void RasterMeshes(Node& root, const Node& cameraNode, glm::ivec2 size, const RasterOptions& options,
                  cv::Mat& out) {
    // Returns before `out` is touched, so an earlier picture stays as it was.
    const auto* camera = cameraNode.get_component<platform::SceneCamera>();
    if (!camera || size.x < 1 || size.y < 1) return;
    const int samples = std::clamp(options.supersample, 1, 4);
    const glm::ivec2 big = size * samples;
    // Plain loops rather than OpenCV's threaded ones: the pictures are small and drawn every
    // frame, where handing work to threads costs more than it saves.
    cv::Mat canvas(big.y, big.x, CV_8UC4);
    const cv::Vec4b background = ToPixel(options.background);
    for (int y = 0; y < big.y; ++y) {
        cv::Vec4b* row = canvas.ptr<cv::Vec4b>(y);
        std::fill(row, row + big.x, background);
    }
    std::vector<float> depth(static_cast<std::size_t>(big.x) * static_cast<std::size_t>(big.y),
                             std::numeric_limits<float>::max());
    Raster raster(canvas, depth);

    const glm::quat look = cameraNode.world_rotation();
    const glm::vec3 eye = cameraNode.world_position();
    Lights lights;
    // Both directions are given in the camera's own axes and turned with it, so the light stays
    // fixed to the viewer while the cube rotates beneath it.
    lights.direction[0] = look * glm::normalize(glm::vec3(0.4f, -0.6f, 1.0f));
    lights.direction[1] = look * glm::normalize(glm::vec3(-0.6f, 0.2f, 1.0f));
    const float near = std::max(camera->near_plane, 1e-3f);

    std::vector<Projected> projected;
    std::vector<glm::vec3> world;
    for (platform::MeshRenderer* renderer : root.find_components<platform::MeshRenderer>(true)) {
        if (!renderer->mesh || renderer->mesh->indices.empty()) continue;
        if (!ShownUnder(renderer->node(), root)) continue;
        const platform::Mesh& mesh = *renderer->mesh;
        const platform::Material fallback;
        const platform::Material& material = renderer->material ? *renderer->material : fallback;
        const glm::vec4 base = options.shade ? options.shade(material) : material.color;
        const glm::mat4 model = renderer->node().world_matrix();
        // The inverse transpose keeps normals perpendicular to their surfaces when a node is
        // scaled unevenly.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::vec3 middle = renderer->node().world_position();
        projected.clear();
        world.clear();
        // Both lists keep the order of the mesh's vertices, so a mesh index serves for either.
        for (const platform::Vertex& v : mesh.vertices) {
            world.push_back(glm::vec3(model * glm::vec4(v.position, 1)));
            const glm::vec3 s = camera->world_to_screen_point(world.back(), big);
            projected.push_back({{s.x, s.y}, s.z});
        }
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1],
                                ic = mesh.indices[i + 2];
            // An index past the vertices would read outside both lists, so its triangle is left
            // out.
            if (std::max({ia, ib, ic}) >= mesh.vertices.size()) continue;
            // A triangle with even one corner before the near plane is dropped whole, not clipped.
            if (std::min({projected[ia].depth, projected[ib].depth, projected[ic].depth}) < near)
                continue;
            // One colour per triangle, lit at its middle as the window's shader lights it.
            glm::vec3 n = normals * (mesh.vertices[ia].normal + mesh.vertices[ib].normal +
                                     mesh.vertices[ic].normal);
            // Opposed normals can cancel out, and normalising a zero vector would give no usable
            // direction.
            if (glm::length(n) < 1e-6f) continue;
            n = glm::normalize(n);
            // Seen from the mesh's middle, so that a flat tile shines evenly.
            const glm::vec3 toEye = glm::normalize(eye - middle);
            // Closed boxes and tiles lying on them: a side turned away is hidden anyway.
            if (glm::dot(n, eye - world[ia]) <= 0) continue;
            float light = kAmbient, shine = 0;
            for (int k = 0; k < 2; ++k) {
                const glm::vec3 l = -lights.direction[k];
                light += lights.strength[k] * std::max(glm::dot(n, l), 0.0f);
                // The half vector between light and eye gives the highlight, which is strongest
                // where the normal lies along it.
                const glm::vec3 half = glm::normalize(l + toEye);
                shine += lights.strength[k] *
                         std::pow(std::max(glm::dot(n, half), 0.0f),
                                  std::max(1.0f, material.shininess)) *
                         material.specular;
            }
            // The highlight is added as white on top of the tinted light; sums above 1 are clamped
            // by `ToPixel`.
            const glm::vec4 lit(glm::vec3(base) * light + glm::vec3(shine), 1);
            raster.Triangle(projected[ia], projected[ib], projected[ic], ToPixel(lit));
        }
    }
    if (out.rows != size.y || out.cols != size.x || out.type() != CV_8UC4)
        out.create(size.y, size.x, CV_8UC4);
    // Each picture pixel the mean of its samples (two by two, the usual case, unrolled).
    const int count = samples * samples;
    std::vector<int> sum(static_cast<std::size_t>(size.x) * 4);
    for (int y = 0; y < size.y; ++y) {
        uchar* to = out.ptr<uchar>(y);
        if (samples == 2) {
            const uchar* r0 = canvas.ptr<uchar>(2 * y);
            const uchar* r1 = canvas.ptr<uchar>(2 * y + 1);
            for (int i = 0; i < size.x * 4; ++i) {
                // Finds the same channel in the left sample: byte 5 (pixel 1, green) reads bytes 9
                // and 13 of both rows.
                const int j = (i / 4) * 8 + i % 4;
                // Adding 2 before dividing by 4 rounds to the nearest value, as half of `count`
                // does in the general case below.
                to[i] = static_cast<uchar>((r0[j] + r0[j + 4] + r1[j] + r1[j + 4] + 2) >> 2);
            }
            continue;
        }
        std::fill(sum.begin(), sum.end(), 0);
        for (int sy = 0; sy < samples; ++sy) {
            const uchar* from = canvas.ptr<uchar>(y * samples + sy);
            for (int x = 0; x < size.x; ++x)
                for (int sx = 0; sx < samples; ++sx)
                    for (int k = 0; k < 4; ++k)
                        sum[static_cast<std::size_t>(x * 4 + k)] +=
                            from[(x * samples + sx) * 4 + k];
        }
        for (std::size_t i = 0; i < sum.size(); ++i)
            to[i] = static_cast<uchar>((sum[i] + count / 2) / count);
    }
}

}  // namespace ui
