#include "ui/tutorial_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "platform/scene_camera.h"

namespace ui {
namespace {

using platform::Node;

// The window's mesh pass: ambient light and, without lights of its own, a key light from
// above the camera's left and a soft fill from the right.
constexpr float kAmbient = 0.32f;

struct Lights {
    glm::vec3 direction[2];
    float strength[2] = {0.75f, 0.3f};
};

bool ShownUnder(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->active_self()) return false;
        if (n == &root) return true;
    }
    return true;
}

struct Projected {
    glm::vec2 at;  // pixels
    float depth;   // distance in front of the camera
};

class Raster {
  public:
    Raster(cv::Mat& colour, std::vector<float>& depth) : colour_(colour), depth_(depth) {}

    // Fills the triangle with one colour where it is nearer than what is drawn.
    void Triangle(const Projected& a, const Projected& b, const Projected& c, cv::Vec4b ink) {
        const float area = Edge(a.at, b.at, c.at);
        if (std::abs(area) < 1e-8f) return;
        const int w = colour_.cols, h = colour_.rows;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({a.at.x, b.at.x, c.at.x}))));
        const int x1 =
            std::min(w - 1, static_cast<int>(std::ceil(std::max({a.at.x, b.at.x, c.at.x}))));
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({a.at.y, b.at.y, c.at.y}))));
        const int y1 =
            std::min(h - 1, static_cast<int>(std::ceil(std::max({a.at.y, b.at.y, c.at.y}))));
        for (int y = y0; y <= y1; ++y) {
            cv::Vec4b* row = colour_.ptr<cv::Vec4b>(y);
            float* depthRow =
                depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float wa = Edge(b.at, c.at, p) / area;
                const float wb = Edge(c.at, a.at, p) / area;
                const float wc = 1 - wa - wb;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const float z = wa * a.depth + wb * b.depth + wc * c.depth;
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

cv::Vec4b ToPixel(glm::vec4 c) {
    auto byte = [](float v) {
        return static_cast<uchar>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

void RasterMeshes(Node& root, const Node& cameraNode, glm::ivec2 size, const RasterOptions& options,
                  cv::Mat& out) {
    const auto* camera = cameraNode.get_component<platform::SceneCamera>();
    if (!camera || size.x < 1 || size.y < 1) return;
    const int samples = std::clamp(options.supersample, 1, 4);
    const glm::ivec2 big = size * samples;
    cv::Mat canvas(big.y, big.x, CV_8UC4, cv::Scalar::all(0));
    canvas.setTo(cv::Scalar(ToPixel(options.background)));
    std::vector<float> depth(static_cast<std::size_t>(big.x) * static_cast<std::size_t>(big.y),
                             std::numeric_limits<float>::max());
    Raster raster(canvas, depth);

    const glm::quat look = cameraNode.world_rotation();
    const glm::vec3 eye = cameraNode.world_position();
    Lights lights;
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
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
        projected.clear();
        world.clear();
        for (const platform::Vertex& v : mesh.vertices) {
            world.push_back(glm::vec3(model * glm::vec4(v.position, 1)));
            const glm::vec3 s = camera->world_to_screen_point(world.back(), big);
            projected.push_back({{s.x, s.y}, s.z});
        }
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1],
                                ic = mesh.indices[i + 2];
            if (std::max({ia, ib, ic}) >= mesh.vertices.size()) continue;
            if (std::min({projected[ia].depth, projected[ib].depth, projected[ic].depth}) < near)
                continue;
            // One colour per triangle, lit at its middle as the window's shader lights it.
            glm::vec3 n = normals * (mesh.vertices[ia].normal + mesh.vertices[ib].normal +
                                     mesh.vertices[ic].normal);
            if (glm::length(n) < 1e-6f) continue;
            n = glm::normalize(n);
            const glm::vec3 centre = (world[ia] + world[ib] + world[ic]) / 3.0f;
            const glm::vec3 toEye = glm::normalize(eye - centre);
            if (glm::dot(n, toEye) < 0) n = -n;
            float light = kAmbient, shine = 0;
            for (int k = 0; k < 2; ++k) {
                const glm::vec3 l = -lights.direction[k];
                light += lights.strength[k] * std::max(glm::dot(n, l), 0.0f);
                const glm::vec3 half = glm::normalize(l + toEye);
                shine += lights.strength[k] *
                         std::pow(std::max(glm::dot(n, half), 0.0f),
                                  std::max(1.0f, material.shininess)) *
                         material.specular;
            }
            const glm::vec4 lit(glm::vec3(base) * light + glm::vec3(shine), 1);
            raster.Triangle(projected[ia], projected[ib], projected[ic], ToPixel(lit));
        }
    }
    if (out.rows != size.y || out.cols != size.x || out.type() != CV_8UC4)
        out.create(size.y, size.x, CV_8UC4);
    if (samples == 1)
        canvas.copyTo(out);
    else
        cv::resize(canvas, out, cv::Size(size.x, size.y), 0, 0, cv::INTER_AREA);
}

}  // namespace ui
