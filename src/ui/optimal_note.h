#pragma once
// The card an "Optimal (slow)" solve shows over the asking screen: the question before the
// tables are built, the progress of the build and of the search, or why the tables cannot be
// had, with the buttons that answer it. Built on first use under the asking screen's root.
#include <functional>
#include <string>

#include "platform/node.h"

namespace ui {

struct OptimalNotePart {
    static constexpr const char* kNote = "OptimalNote";
    static constexpr const char* kBody = "Body";
    static constexpr const char* kGo = "Button_OptimalGo";          // build the tables
    static constexpr const char* kCancel = "Button_OptimalCancel";  // cancel, or close
};

class OptimalNote {
  public:
    // The note under `root` (made the first time, hidden), drawn over the root's other parts.
    static OptimalNote Of(platform::Node& root);

    // Shows `body`; `go` labelled `goLabel` (hidden when empty), `cancel` labelled
    // `cancelLabel`. The buttons call back while the note lives.
    void Show(const std::string& body, const std::string& goLabel, std::function<void()> go,
              const std::string& cancelLabel, std::function<void()> cancel);
    void SetBody(const std::string& body);
    void Hide();
    bool Shown() const;
    platform::Node& node() const { return *node_; }

  private:
    explicit OptimalNote(platform::Node& node) : node_(&node) {}
    platform::Node* node_;
};

}  // namespace ui
