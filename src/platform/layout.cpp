/*
 * Places child nodes in a grid, recycles the cells of a scrolling list and advances a clip's
 * clock, each driven by its per-frame update. The list's public calls change count_, offset_ or
 * the running scroll; sync() then works out which indices are visible, hands back cells that left,
 * requests the missing ones and positions them all.
 */
#include "platform/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"

namespace platform {

void GridLayout::layout() {
    const int cols = std::max(1, columns);
    int i = 0;
    for (std::size_t c = 0; c < node().child_count(); ++c) {
        Node& child = node().child(c);
        if (!child.active_self()) continue;
        auto* rt = child.get_component<RectTransform>();
        if (!rt) rt = &child.add_component<RectTransform>();
        // Counts active children only, so a hidden child leaves no gap. With 3 columns, cells of
        // 100, spacing 10 and padding 20, the fifth active child (i = 4) gets row 1, column 1 and
        // position (130, -130); y is negative because it runs down from the top.
        const int row = i / cols;
        const int col = i % cols;
        rt->anchor_min = rt->anchor_max = {0, 1};
        rt->pivot = {0, 1};
        rt->size_delta = cell_size;
        rt->anchored_position = {padding.x + col * (cell_size.x + spacing.x),
                                 -padding.y - row * (cell_size.y + spacing.y)};
        ++i;
    }
}

float ScrollList::viewport_height() const {
    auto r = canvas_rect(node(), input_.screen_size());
    return r ? r->size.y : 0;
}

float ScrollList::max_offset() const {
    // There is one gap fewer than cells: 5 cells of 200 with spacing 10 make 1040, so a view of
    // 600 can scroll by 440.
    const float content = count_ * cell_height + std::max(0, count_ - 1) * spacing;
    return std::max(0.0f, content - viewport_height());
}

void ScrollList::set_offset(float offset) {
    // std::clamp would let a NaN through into offset_.
    if (std::isnan(offset)) return;
    offset_ = std::clamp(offset, 0.0f, max_offset());
    sync();
}

void ScrollList::release_all() {
    // Moved out first, so a return_cell callback that reaches back into the list cannot disturb
    // this loop.
    auto cells = std::move(cells_);
    cells_.clear();
    for (auto& [index, cell] : cells)
        if (return_cell && cell) return_cell(*cell);
}

void ScrollList::refill_from_top(int count) {
    release_all();
    count_ = std::max(0, count);
    offset_ = 0;
    scrolling_ = false;
    sync();
}

void ScrollList::refresh_cells() {
    for (auto& [index, cell] : cells_)
        if (provide_data && cell) provide_data(*cell, index);
}

void ScrollList::scroll_to_cell(int index, float seconds) {
    if (count_ == 0) return;
    index = std::clamp(index, 0, count_ - 1);
    const float stride = cell_height + spacing;
    const float top = index * stride;
    const float view = viewport_height();
    float target = offset_;
    // Moves only as far as needed. With a stride of 200, a view of 600 and offset 0, cell 4 ends
    // at 1000 and gives target 400, while cell 1 is already in view and gives no movement.
    if (top < offset_) target = top;
    if (top + cell_height > offset_ + view) target = top + cell_height - view;
    target = std::clamp(target, 0.0f, max_offset());
    // Written this way to catch NaN too; update() divides by scroll_time_, which must be above
    // zero.
    if (!(seconds > 0)) {
        scrolling_ = false;
        set_offset(target);
        return;
    }
    scroll_from_ = offset_;
    scroll_to_ = target;
    scroll_time_ = seconds;
    scroll_elapsed_ = 0;
    scrolling_ = true;
}

void ScrollList::update(const FrameTime& t) {
    if (scrolling_) {
        scroll_elapsed_ += t.delta;
        const float f = std::min(1.0f, scroll_elapsed_ / scroll_time_);
        offset_ = scroll_from_ + (scroll_to_ - scroll_from_) * f;
        if (f >= 1) scrolling_ = false;
    }
    sync();
}

void ScrollList::sync() {
    const float stride = cell_height + spacing;
    const float view = viewport_height();
    // This empty range makes an empty list return all its cells and request none.
    int first = 0, last = -1;
    if (count_ > 0 && stride > 0) {
        first = std::clamp(static_cast<int>(std::floor(offset_ / stride)), 0, count_ - 1);
        // The small margin leaves out a cell that starts exactly at the lower edge: a view of 600
        // with stride 200 ends at cell 2, not 3.
        last = std::clamp(static_cast<int>(std::floor((offset_ + view - 1e-3f) / stride)), 0,
                          count_ - 1);
    }
    // Cells are returned before new ones are requested, so the owner can hand the same nodes out
    // again.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->first < first || it->first > last || !it->second) {
            Node* cell = it->second;
            it = cells_.erase(it);
            if (return_cell && cell) return_cell(*cell);
        } else {
            ++it;
        }
    }
    for (int i = first; i <= last; ++i) {
        if (cells_.count(i) || !get_cell) continue;
        Node* cell = get_cell(i);
        // Nothing is stored for a null cell, so the next sync() asks for that index again.
        if (!cell) continue;
        if (cell->parent() != &node()) cell->set_parent(node(), false);
        cells_[i] = cell;
        if (provide_data) provide_data(*cell, i);
    }
    for (auto& [i, cell] : cells_) {
        auto* rt = cell->get_component<RectTransform>();
        if (!rt) rt = &cell->add_component<RectTransform>();
        rt->anchor_min = {0, 1};
        rt->anchor_max = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->size_delta = {0, cell_height};
        rt->anchored_position = {0, -(i * stride - offset_)};
    }
}

void VideoPlayer::update(const FrameTime& t) {
    if (!playing_) return;
    time_ += t.delta;
    if (time_ < length) return;
    // Looping keeps the overshoot: 10.5 in a clip of 10 continues at 0.5. A zero length would make
    // fmod give NaN, so such a clip stops instead.
    if (looping && length > 0)
        time_ = std::fmod(time_, length);
    else
        time_ = length, playing_ = false;
}

}  // namespace platform
