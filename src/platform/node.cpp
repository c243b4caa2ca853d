/*
 * Maintains a tree in which parents own their children, and tells components when they become
 * active or inactive. Activating, attaching, moving, detaching and destroying nodes go through
 * notify_activity(), which passes the parent's state down and calls back where a component's state
 * changes. Only local position, rotation and scale are stored; world values are composed along the
 * parent chain on request, so moving a parent needs no update of its descendants.
 */
#include "platform/node.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtx/matrix_decompose.hpp>

#include "platform/rotation.h"

namespace platform {

Node* NodeRef::get() const {
    auto p = node_.lock();
    return p ? *p : nullptr;
}

// self_ is the sole owner of a cell holding this node's address. NodeRefs watch it weakly, so they
// turn null when it is reset or the node is deleted.
Node::Node(std::string name) : name_(std::move(name)), self_(std::make_shared<Node*>(this)) {}

Node::~Node() = default;

bool Node::in_scene_tree() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->is_scene_root_;
}

bool Node::active_in_scene() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
        if (!n->parent_) return n->is_scene_root_;
    }
    return false;
}

void Node::notify_activity(bool parent_active) {
    const bool now = parent_active && active_ && !destroyed_;
    // Both loops use indices because a callback may add components or children, which would
    // invalidate iterators. enabled_ is changed before its callback, so a nested call with the
    // same state does not fire it twice.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now && !c.enabled_) {
            c.enabled_ = true;
            c.on_enable();
        } else if (!now && c.enabled_) {
            c.enabled_ = false;
            c.on_disable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->notify_activity(now);
}

void Node::set_active(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A top node has no parent to ask, so its scene-root flag stands in for the parent's state.
    notify_activity(parent_ ? parent_->active_in_scene() : is_scene_root_);
}

Node& Node::add_child(std::unique_ptr<Node> child) {
    if (!child) throw std::invalid_argument("add_child: null node");
    // A cycle would make nodes own each other, and the walks up parent_ would not end.
    if (child->is_ancestor_of(*this) || child.get() == this)
        throw std::invalid_argument("add_child: \"" + child->name_ +
                                    "\" would become its own ancestor");
    if (child->parent_)
        throw std::invalid_argument("add_child: \"" + child->name_ + "\" already has a parent");
    Node& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.notify_activity(active_in_scene());
    return ref;
}

Node& Node::create_child(std::string name) {
    return add_child(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::unlink() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    // Ownership is moved out before the erase, which would otherwise delete this node.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return owned;
}

std::unique_ptr<Node> Node::detach() {
    std::unique_ptr<Node> owned = unlink();
    // Runs after the unlinking, so parent() is already null when on_disable() is called.
    if (owned) notify_activity(false);
    return owned;
}

void Node::set_parent(Node& new_parent, bool keep_world) {
    if (&new_parent == parent_) return;
    if (&new_parent == this || is_ancestor_of(new_parent))
        throw std::invalid_argument("set_parent: \"" + name_ +
                                    "\" cannot go under its own subtree");
    // Must be read before unlink(), which clears parent_ and with it the old ancestors' share.
    // unlink() is used rather than detach() so that a move between two active parents does not
    // disable and re-enable the components.
    const glm::mat4 world = world_matrix();
    std::unique_ptr<Node> owned = unlink();
    if (!owned) throw std::invalid_argument("set_parent: \"" + name_ + "\" is a root");
    if (keep_world) {
        // Solves new_parent.world * local = world for local: under an unrotated, unscaled parent
        // at x = 5, a node at world x = 7 gets local x = 2. Skew, which can arise from rotation
        // under uneven scale, is dropped because a node cannot store it. If the matrix cannot be
        // decomposed, the old local values stay.
        const glm::mat4 local = glm::inverse(new_parent.world_matrix()) * world;
        glm::vec3 scale, translation, skew;
        glm::vec4 perspective;
        glm::quat rotation;
        if (glm::decompose(local, scale, rotation, translation, skew, perspective)) {
            position_ = translation;
            rotation_ = glm::normalize(rotation);
            scale_ = scale;
        }
    }
    owned->parent_ = &new_parent;
    new_parent.children_.push_back(std::move(owned));
    notify_activity(new_parent.active_in_scene());
}

bool Node::is_ancestor_of(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

std::size_t Node::sibling_index() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

void Node::set_sibling_index(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const std::size_t from = sibling_index();
    // The index is the final position, counted after the node is taken out: moving A to 2 in A, B,
    // C gives B, C, A. Larger values mean last.
    index = std::min(index, s.size() - 1);
    std::unique_ptr<Node> me = std::move(s[from]);
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(me));
}

void Node::set_as_last_sibling() {
    if (parent_) set_sibling_index(parent_->children_.size() - 1);
}

Node* Node::find_child(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Node* next = nullptr;
        // The first child with a matching name is taken, without going back: "A/B" gives null if
        // the first A has no B, even if a second A has one.
        for (const auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // An empty path never leaves this node and gives null.
    return at == this ? nullptr : const_cast<Node*>(at);
}

Node* Node::find(std::string_view name) {
    Node* found = nullptr;
    visit([&](Node& n) {
        // Returning false from the visitor skips only children, not siblings, so this check keeps
        // later nodes from replacing the first match.
        if (found) return false;
        if (n.name_ == name) found = &n;
        return found == nullptr;
    });
    return found;
}

std::vector<Node*> Node::find_all(std::string_view name) {
    std::vector<Node*> out;
    visit([&](Node& n) {
        if (n.name_ == name) out.push_back(&n);
        return true;
    });
    return out;
}

std::string Node::path() const {
    std::string p = name_;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

void Node::set_local_rotation(const glm::quat& q) {
    const float len = glm::length(q);
    // A zero or non-finite quaternion cannot be normalised; the identity keeps NaN out of this
    // node's matrices and those of its descendants.
    rotation_ = len > 0 && std::isfinite(len) ? q / len : glm::quat(1, 0, 0, 0);
}

glm::vec3 Node::local_euler() const {
    return to_euler(rotation_);
}
void Node::set_local_euler(const glm::vec3& degrees) {
    rotation_ = euler(degrees);
}

glm::mat4 Node::local_matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation_);
    // Scaling the rotation's columns gives translation * rotation * scale without full matrix
    // products: a point is scaled first, then turned, then moved.
    m[0] *= scale_.x;
    m[1] *= scale_.y;
    m[2] *= scale_.z;
    m[3] = glm::vec4(position_, 1);
    return m;
}

glm::mat4 Node::world_matrix() const {
    glm::mat4 m = local_matrix();
    for (const Node* n = parent_; n; n = n->parent_) m = n->local_matrix() * m;
    return m;
}

glm::vec3 Node::world_position() const {
    return glm::vec3(world_matrix()[3]);
}

glm::quat Node::world_rotation() const {
    // Combines the rotations alone instead of extracting one from world_matrix(), whose columns
    // also carry scale. Normalising removes the rounding drift of the products.
    glm::quat q = rotation_;
    for (const Node* n = parent_; n; n = n->parent_) q = n->rotation_ * q;
    return glm::normalize(q);
}

void Node::set_world_position(const glm::vec3& p) {
    position_ = parent_ ? glm::vec3(glm::inverse(parent_->world_matrix()) * glm::vec4(p, 1)) : p;
}

void Node::set_world_rotation(const glm::quat& q) {
    set_local_rotation(parent_ ? glm::inverse(parent_->world_rotation()) * q : q);
}

void Node::rotate_around(const glm::vec3& pivot, const glm::vec3& world_axis, float degrees) {
    const glm::quat turn = angle_axis(degrees, world_axis);
    const glm::vec3 p = world_position();
    // Moves the node along the circle, then turns it by the same amount so that it keeps facing
    // the pivot the same way. With the pivot at x = 1, a node at x = 3 turned 180 degrees about y
    // ends at x = -1. Setting the position leaves the rotation alone, so the next line still reads
    // the old one.
    set_world_position(pivot + turn * (p - pivot));
    set_world_rotation(turn * world_rotation());
}

void Node::rotate_world(const glm::vec3& world_axis, float degrees) {
    // The turn multiplies from the left, so it applies after the current rotation and about the
    // world axis; from the right it would use the node's own axis.
    set_world_rotation(angle_axis(degrees, world_axis) * world_rotation());
}

glm::vec3 Node::transform_point(const glm::vec3& local) const {
    return glm::vec3(world_matrix() * glm::vec4(local, 1));
}

glm::vec3 Node::inverse_transform_point(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(world_matrix()) * glm::vec4(world, 1));
}

void Node::attach_component(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // On an inactive node on_enable() is left to notify_activity(), when the node becomes active
    // in the scene.
    if (active_in_scene() && !destroyed_) {
        ref.enabled_ = true;
        ref.on_enable();
    }
}

// The order matters: the whole subtree gets on_disable() while its NodeRefs still resolve, then
// this node's refs go null, then on_destroy() runs here before the children are marked. The node
// object itself stays allocated until its owner releases it, and further calls do nothing.
void Node::mark_destroyed() {
    if (destroyed_) return;
    notify_activity(false);
    destroyed_ = true;
    self_.reset();
    for (auto& c : components_) c->on_destroy();
    for (auto& child : children_) child->mark_destroyed();
}

}  // namespace platform
