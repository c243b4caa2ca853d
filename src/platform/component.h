#pragma once
// Behaviour attached to a Node. The scene calls the hooks on the main thread:
// on_enable/on_disable when the node becomes active or inactive in the scene, start()
// before the first update, update() once per frame while active, on_destroy() once.
#include "platform/frame_time.h"

namespace platform {

class Node;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    bool started() const { return started_; }

    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update(const FrameTime&) {}
    virtual void on_destroy() {}

  protected:
    Component() = default;

  private:
    friend class Node;
    friend class Scene;
    Node* node_ = nullptr;
    bool started_ = false;
    bool enabled_ = false;  // on_enable ran and on_disable has not
};

}  // namespace platform
