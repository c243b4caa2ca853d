/*
 * Owns the node tree and runs its components. Destruction has two stages: destroy() marks a node
 * and moves it from the tree to the graveyard, and collect() frees it later, so code still running
 * in that frame does not lose the memory under it. update() works from a list taken at its start,
 * which keeps changes to the tree from disturbing the walk.
 */
#include "platform/scene.h"

#include <stdexcept>

namespace platform {

Scene::Scene() : root_(std::make_unique<Node>("Scene")) {
    root_->is_scene_root_ = true;
}

// The tree is marked destroyed while it is still whole, before any of its memory is released.
Scene::~Scene() {
    root_->mark_destroyed();
    graveyard_.clear();
}

void Scene::register_template(const std::string& name, Template build) {
    if (!build) throw std::invalid_argument("template \"" + name + "\" has no builder");
    templates_[name] = std::move(build);
}

bool Scene::has_template(const std::string& name) const {
    return templates_.count(name) > 0;
}

Node& Scene::instantiate(const std::string& name, Node& parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw std::out_of_range("no template named \"" + name + "\"");
    return instantiate(it->second, parent);
}

Node& Scene::instantiate(const Template& build, Node& parent) {
    std::unique_ptr<Node> made = build ? build() : nullptr;
    if (!made) throw std::runtime_error("a template built nothing");
    return parent.add_child(std::move(made));
}

void Scene::destroy(Node& node) {
    if (&node == root_.get()) throw std::invalid_argument("the scene root cannot be destroyed");
    // Makes a second destroy() in the same frame harmless, for instance from two hooks.
    if (node.destroyed()) return;
    node.mark_destroyed();
    if (auto owned = node.unlink()) graveyard_.push_back(std::move(owned));
}

void Scene::update(const FrameTime& time) {
    // Components are listed first and run afterwards, so one added by a hook waits for the next
    // frame.
    pass_.clear();
    root_->visit([this](Node& n) {
        if (!n.active_self()) return false;
        for (const auto& c : n.components()) pass_.push_back({n.ref(), c.get()});
        return true;
    });
    // Hooks may destroy, hide or re-parent nodes; each component is checked right before.
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        // A node dropped by its owner mid-frame takes its components along; the ref tells.
        if (!pass_[i].node) continue;
        Component* c = pass_[i].component;
        if (!c->enabled_) continue;
        if (!c->started_) {
            // Set before the call, so start() is not repeated even if it throws.
            c->started_ = true;
            c->start();
            // start() may itself destroy the node or disable the component, so both are checked
            // again before update().
            if (!pass_[i].node || !c->enabled_) continue;
        }
        c->update(time);
    }
}

void Scene::collect() {
    graveyard_.clear();
}

}  // namespace platform
