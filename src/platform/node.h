#pragma once
// A scene object: a name, an active flag, a parent and owned children, a local transform
// (position, rotation quaternion, scale) and components. Nodes under a Scene's root are
// "in the scene"; a detached subtree is inactive until it is attached.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"

namespace platform {

class Node;
class Scene;

// A weak handle: get() is null once the node has been destroyed.
class NodeRef {
  public:
    NodeRef() = default;
    Node* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Node* operator->() const { return get(); }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }

  private:
    friend class Node;
    explicit NodeRef(std::weak_ptr<Node*> w) : node_(std::move(w)) {}
    std::weak_ptr<Node*> node_;
};

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    NodeRef ref() const { return NodeRef(self_); }
    bool destroyed() const { return destroyed_; }

    // Activity: active_in_scene() is true when this node and every ancestor are active and
    // the top ancestor is a scene root.
    bool active_self() const { return active_; }
    bool active_in_scene() const;
    void set_active(bool active);

    // Tree. add_child keeps the child's local values (position, rotation, scale);
    // set_parent with keep_world keeps its place in the world instead.
    Node* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Node& child(std::size_t i) const { return *children_.at(i); }
    Node& add_child(std::unique_ptr<Node> child);
    Node& create_child(std::string name);
    void set_parent(Node& new_parent, bool keep_world = true);
    // Removes this node from its parent and hands over ownership (null for a root).
    std::unique_ptr<Node> detach();
    bool is_ancestor_of(const Node& other) const;
    // Position among the siblings; later siblings draw on top in the widget tree.
    std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    void set_as_last_sibling();

    // Finding: find_child takes a path of direct names ("Bar/Button_Next"); find looks
    // through the whole subtree, this node included, depth first.
    Node* find_child(std::string_view path) const;
    Node* find(std::string_view name);
    std::vector<Node*> find_all(std::string_view name);
    std::string path() const;  // names from the top ancestor, joined by '/'

    // Local transform.
    const glm::vec3& local_position() const { return position_; }
    const glm::quat& local_rotation() const { return rotation_; }
    const glm::vec3& local_scale() const { return scale_; }
    void set_local_position(const glm::vec3& p) { position_ = p; }
    void set_local_rotation(const glm::quat& q);
    void set_local_scale(const glm::vec3& s) { scale_ = s; }
    glm::vec3 local_euler() const;
    void set_local_euler(const glm::vec3& degrees);
    glm::mat4 local_matrix() const;

    // World placement.
    glm::mat4 world_matrix() const;
    glm::vec3 world_position() const;
    glm::quat world_rotation() const;
    void set_world_position(const glm::vec3& p);
    void set_world_rotation(const glm::quat& q);
    // Turns by `degrees` about a world axis through the world point `pivot`.
    void rotate_around(const glm::vec3& pivot, const glm::vec3& world_axis, float degrees);
    // Turns by `degrees` about a world axis through the node's own position.
    void rotate_world(const glm::vec3& world_axis, float degrees);
    glm::vec3 transform_point(const glm::vec3& local) const;
    glm::vec3 inverse_transform_point(const glm::vec3& world) const;

    // Components, owned by the node.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach_component(std::move(c));
        return ref;
    }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* find_component(bool include_inactive = false) {
        T* found = nullptr;
        visit([&](Node& n) {
            if (found) return false;
            if (!include_inactive && !n.active_self()) return false;
            found = n.get_component<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) {
        std::vector<T*> out;
        visit([&](Node& n) {
            if (!include_inactive && !n.active_self()) return false;
            for (const auto& c : n.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Pre-order walk; returning false from `fn` skips that node's children.
    template <class Fn>
    void visit(Fn&& fn) {
        if (!fn(*this)) return;
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(fn);
    }

  private:
    friend class Scene;
    void attach_component(std::unique_ptr<Component> c);
    std::unique_ptr<Node> unlink();
    void notify_activity(bool now_active);
    void mark_destroyed();
    bool in_scene_tree() const;

    std::string name_;
    bool active_ = true;
    bool is_scene_root_ = false;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    glm::vec3 position_{0};
    glm::quat rotation_{1, 0, 0, 0};
    glm::vec3 scale_{1};
    std::shared_ptr<Node*> self_;
};

}  // namespace platform
