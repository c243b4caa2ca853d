#pragma once
// The scene: one root node that owns the tree, the templates that build subtrees by name,
// deferred destruction and the per-frame update of components.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/node.h"

namespace platform {

// Builds a fresh subtree; called once per instantiation.
using Template = std::function<std::unique_ptr<Node>()>;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& root() { return *root_; }
    const Node& root() const { return *root_; }

    // Templates by name. instantiate() throws std::out_of_range for an unknown name.
    void register_template(const std::string& name, Template build);
    bool has_template(const std::string& name) const;
    Node& instantiate(const std::string& name, Node& parent);
    Node& instantiate(const Template& build, Node& parent);

    // Destroys a node and its subtree: it leaves the tree and its refs expire at once, its
    // components get on_disable and on_destroy; the memory goes at the end of the frame.
    // The root cannot be destroyed (std::invalid_argument).
    void destroy(Node& node);

    // One frame of component work: start() for new active components, then update().
    // Components added during the frame run from the next frame on.
    void update(const FrameTime& time);
    // Frees destroyed nodes; the frame loop calls it at the end of each frame.
    void collect();

    Node* find(std::string_view name) { return root_->find(name); }
    template <class T>
    T* find_component(bool include_inactive = false) {
        return root_->find_component<T>(include_inactive);
    }

  private:
    std::unique_ptr<Node> root_;
    std::map<std::string, Template> templates_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    struct Pending {
        NodeRef node;
        Component* component;
    };
    std::vector<Pending> pass_;
};

}  // namespace platform
