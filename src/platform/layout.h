#pragma once
// Layout widgets: a grid of fixed cells and a recycling list that asks its owner for the
// cells it needs by index.
#include <functional>
#include <map>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/input.h"

namespace platform {

class Node;

// Places the active children in rows of `columns` cells from the top left, every frame.
class GridLayout : public Component {
  public:
    glm::vec2 cell_size{100, 100};
    glm::vec2 spacing{0, 0};
    int columns = 1;          // values below 1 count as 1
    glm::vec2 padding{0, 0};  // from the left and from the top

    void update(const FrameTime&) override { layout(); }
    void layout();
};

// A vertical list of `count` equal cells that keeps only the visible ones, asking the owner
// for cells: get_cell(index) gives a node (the list takes it under its content),
// provide_data(cell, index) fills it, return_cell(cell) takes it back.
class ScrollList : public Component {
  public:
    // `input` gives the screen size the list's viewport is measured on.
    explicit ScrollList(const Input& input) : input_(input) {}

    std::function<Node*(int index)> get_cell;
    std::function<void(Node& cell)> return_cell;
    std::function<void(Node& cell, int index)> provide_data;
    float cell_height = 200;
    float spacing = 0;

    int count() const { return count_; }
    // Sets the number of cells, returns every cell in use and fills from the top.
    void refill_from_top(int count);
    // Fills the visible cells again without moving.
    void refresh_cells();
    // Scrolls so that the cell is in view, over `seconds` (0: at once).
    void scroll_to_cell(int index, float seconds);
    float offset() const { return offset_; }  // content scrolled past the top
    void set_offset(float offset);
    float max_offset() const;
    // Visible cells by index.
    const std::map<int, Node*>& cells() const { return cells_; }

    void update(const FrameTime& t) override;
    void on_destroy() override { cells_.clear(); }

  private:
    float viewport_height() const;
    void sync();
    void release_all();

    const Input& input_;
    int count_ = 0;
    float offset_ = 0;
    float scroll_from_ = 0;
    float scroll_to_ = 0;
    float scroll_time_ = 0;
    float scroll_elapsed_ = 0;
    bool scrolling_ = false;
    std::map<int, Node*> cells_;
};

// A video clip's clock: the help screen's tutorials play, pause and report progress. The
// window backend may draw frames; headless it only keeps time.
class VideoPlayer : public Component {
  public:
    float length = 0;  // seconds
    bool looping = false;
    bool is_playing() const { return playing_; }
    float time() const { return time_; }
    void play() { playing_ = true; }
    void pause() { playing_ = false; }
    void stop() { playing_ = false, time_ = 0; }
    void update(const FrameTime& t) override;
    void on_disable() override { stop(); }

  private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace platform
