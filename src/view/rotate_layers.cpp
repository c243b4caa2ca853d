/*
 * Plays queued cube moves as animated layer turns and keeps the slot list in step with what is
 * seen. update() takes one move when nothing is turning, and StartMove splits it into layer
 * operations. TurnLayer hangs the layer's cubelets on a pivot and schedules TurnRoutine, which
 * swings the pivot frame by frame. FinishTurn then returns the cubelets to the root and permutes
 * the slots. isRotating holds back the next move until activeTurns_ is back at zero, because each
 * turn finds its cubelets through the slots left by the one before.
 */
#include "view/rotate_layers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/log.h"
#include "platform/input.h"
#include "platform/rotation.h"
#include "view/cube_geometry.h"
#include "view/move_table.h"

namespace view {
namespace {

using platform::Node;
using platform::NodeRef;

// Rounds a cubelet's local placement back onto the grid, so that long move sequences do
// not collect floating-point drift.
void snap(Node& node, float spacing) {
    // Between turns a cubelet stands at a multiple of 90 degrees, where each matrix entry is -1, 0
    // or 1, so 0.9998 becomes 1. This does not work in mid-turn: at 45 degrees 0.707 would round
    // to 1 and leave no valid rotation.
    glm::mat3 m = glm::mat3_cast(node.local_rotation());
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m[c][r] = std::round(m[c][r]);
    node.set_local_rotation(glm::normalize(glm::quat_cast(m)));
    // Half steps are needed because cubes of even order have cubelet centres halfway between whole
    // spacings. With spacing 1, 0.4997 goes to 0.5. A spacing of zero skips the step, which would
    // divide by it.
    const float half = spacing * 0.5f;
    if (half > 0) node.set_local_position(glm::round(node.local_position() / half) * half);
    node.set_local_scale(glm::round(node.local_scale() * 1000.0f) / 1000.0f);
}

}  // namespace

// An unknown mode gives 0, which move_operations refuses as a size, so queued moves are then
// dropped with a warning.
int RotateLayers::Size() const {
    switch (GetModeType()) {
        case cube::EModeType::M2:
            return 2;
        case cube::EModeType::M3:
            return 3;
        case cube::EModeType::M4:
            return 4;
        default:
            return 0;
    }
}

void RotateLayers::DoStart(float time) {
    rotateTime = time;
    // Turns permute only this working list; cubeOriginal keeps the starting arrangement.
    cube = cubeOriginal;
}

// Moves the contents one place along a, b, c, d and from d back to a: slots holding W X Y Z end up
// as Z W X Y. If one index is out of range nothing moves, so no cubelet is lost or doubled.
void RotateLayers::Swap(int a, int b, int c, int d) {
    const int n = static_cast<int>(cube.size());
    if (std::min({a, b, c, d}) < 0 || std::max({a, b, c, d}) >= n) return;
    NodeRef in_d = cube[static_cast<std::size_t>(d)];
    cube[static_cast<std::size_t>(d)] = cube[static_cast<std::size_t>(c)];
    cube[static_cast<std::size_t>(c)] = cube[static_cast<std::size_t>(b)];
    cube[static_cast<std::size_t>(b)] = cube[static_cast<std::size_t>(a)];
    cube[static_cast<std::size_t>(a)] = in_d;
}

void RotateLayers::Swap(int a, int b) {
    const int n = static_cast<int>(cube.size());
    if (std::min(a, b) < 0 || std::max(a, b) >= n) return;
    std::swap(cube[static_cast<std::size_t>(a)], cube[static_cast<std::size_t>(b)]);
}

// The table is indexed by the Layer value, so its entries must keep the order of that enum; the
// two angle tables below depend on it too.
platform::NodeRef& RotateLayers::pivot(Layer layer) {
    NodeRef* pivots[kLayerCount] = {&uLayer,  &dLayer,  &fLayer,  &bLayer,  &lLayer,
                                    &rLayer,  &mLayer,  &eLayer,  &sLayer,  &uwLayer,
                                    &dwLayer, &fwLayer, &bwLayer, &lwLayer, &rwLayer};
    return *pivots[index_of(layer)];
}

float& RotateLayers::newAngle(Layer layer) {
    float* angles[kLayerCount] = {&newUAngle,  &newDAngle,  &newFAngle,  &newBAngle,  &newLAngle,
                                  &newRAngle,  &newMAngle,  &newEAngle,  &newSAngle,  &newUwAngle,
                                  &newDwAngle, &newFwAngle, &newBwAngle, &newLwAngle, &newRwAngle};
    return *angles[index_of(layer)];
}

float& RotateLayers::oldAngle(Layer layer) {
    float* angles[kLayerCount] = {&oldUAngle,  &oldDAngle,  &oldFAngle,  &oldBAngle,  &oldLAngle,
                                  &oldRAngle,  &oldMAngle,  &oldEAngle,  &oldSAngle,  &oldUwAngle,
                                  &oldDwAngle, &oldFwAngle, &oldBwAngle, &oldLwAngle, &oldRwAngle};
    return *angles[index_of(layer)];
}

platform::Scheduler* RotateLayers::Routines() const {
    return scheduler;
}

// Asked again on every frame of a turn, so a changed speed takes effect in mid-turn.
float RotateLayers::Speed() const {
    float speed = 1;
    if (solveSpeed) speed = solveSpeed();
    // A stored speed of zero or less would freeze the turn (and the playback) for good.
    return std::isfinite(speed) && speed > 0 ? speed : 1.0f;
}

void RotateLayers::update(const platform::FrameTime&) {
    // Typed moves are queued even while a layer turns; they wait behind the moves already there.
    if (keyboardShortcuts && input && input->any_key_pressed())
        for (char typed : input->typed_text()) queue.push_back(shortcut_move(typed));

    if (isRotating || queue.empty()) return;
    const std::string move = std::move(queue.front());
    queue.pop_front();
    StartMove(move);
}

void RotateLayers::StartMove(const std::string& move) {
    const auto ops = move_operations(move, Size());
    // A layer the size lacks would leave the view out of step, so such a move is dropped whole.
    bool playable = ops.has_value();
    if (playable)
        for (const LayerTurn& op : *ops) playable = playable && HasLayer(op.first);
    if (!playable) {
        base::log_warning("view: move \"" + move + "\" is not played on this cube");
        return;
    }
    // Set before the operations start so that they count as one move. If none of them raises
    // activeTurns_, the flag must drop again here, since no FinishTurn would come to clear it and
    // the queue would stand still.
    isRotating = true;
    activeTurns_ = 0;
    for (const LayerTurn& op : *ops) CallLayer(op.first, op.second);
    if (activeTurns_ == 0) isRotating = false;
}

// There is no default case, so a value added to Layer does nothing here until it gets its own
// case; CallSwap needs the same addition.
void RotateLayers::CallLayer(Layer layer, int rotation) {
    switch (layer) {
        case Layer::U:
            return U(rotation);
        case Layer::D:
            return D(rotation);
        case Layer::F:
            return F(rotation);
        case Layer::B:
            return B(rotation);
        case Layer::L:
            return L(rotation);
        case Layer::R:
            return R(rotation);
        case Layer::M:
            return M(rotation);
        case Layer::E:
            return E(rotation);
        case Layer::S:
            return S(rotation);
        case Layer::Uw:
            return Uw(rotation);
        case Layer::Dw:
            return Dw(rotation);
        case Layer::Fw:
            return Fw(rotation);
        case Layer::Bw:
            return Bw(rotation);
        case Layer::Lw:
            return Lw(rotation);
        case Layer::Rw:
            return Rw(rotation);
    }
}

void RotateLayers::CallSwap(Layer layer, int rotation) {
    switch (layer) {
        case Layer::U:
            return SwapU(rotation);
        case Layer::D:
            return SwapD(rotation);
        case Layer::F:
            return SwapF(rotation);
        case Layer::B:
            return SwapB(rotation);
        case Layer::L:
            return SwapL(rotation);
        case Layer::R:
            return SwapR(rotation);
        case Layer::M:
            return SwapM(rotation);
        case Layer::E:
            return SwapE(rotation);
        case Layer::S:
            return SwapS(rotation);
        case Layer::Uw:
            return SwapUw(rotation);
        case Layer::Dw:
            return SwapDw(rotation);
        case Layer::Fw:
            return SwapFw(rotation);
        case Layer::Bw:
            return SwapBw(rotation);
        case Layer::Lw:
            return SwapLw(rotation);
        case Layer::Rw:
            return SwapRw(rotation);
    }
}

// Starts one animated turn and returns at once. It does nothing for an unknown turn code, without
// a scheduler or root, or when the slot list is not n * n * n long, 27 for a 3x3x3, as the slot
// numbers would then not fit it.
void RotateLayers::TurnLayer(Layer layer, int rotation) {
    const int n = Size();
    platform::Scheduler* routines = Routines();
    if (rotation < kClockwise || rotation > kHalfTurn || !routines || !rubiksCube) return;
    if (cube.size() != static_cast<std::size_t>(n * n * n)) return;

    std::vector<Part> parts;
    // Slots name places, not pieces, so this gathers whichever cubelets earlier turns have left
    // there. Empty slots are passed over; a missing pivot fails before any cubelet of that part is
    // moved.
    auto add_part = [&](Layer pivot_layer, Layer slots_of) {
        Node* p = pivot(pivot_layer).get();
        if (!p) return false;
        Part part{pivot_layer, p->ref(), {}, {}, {}, {}};
        for (int slot : layer_slots(n, slots_of))
            if (Node* c = cube[static_cast<std::size_t>(slot)].get()) {
                c->set_parent(*p, true);
                part.cubelets.push_back(c->ref());
            }
        parts.push_back(std::move(part));
        return true;
    };
    // A wide turn swings two pivots side by side: Uw takes the slots of U on U's pivot and its own
    // slots on the Uw pivot.
    const bool ok = is_wide(layer)
                        ? add_part(outer_of(layer), outer_of(layer)) && add_part(layer, layer)
                        : add_part(layer, layer);
    // The outer part may already hang on its pivot when the wide pivot proves missing, so its
    // cubelets go back to the root. No angle has been changed yet.
    if (!ok) {
        for (Part& part : parts)
            for (NodeRef& c : part.cubelets)
                if (Node* cubelet = c.get()) Reattach(*cubelet);
        base::log_error("view: the pivot of layer " + std::string(layer_name(layer)) +
                        " is missing");
        return;
    }
    const float step = angle_step(layer, rotation);
    for (Part& part : parts) {
        newAngle(part.layer) = oldAngle(part.layer) + step;
        part.exact = pivot_orientation(part.layer, newAngle(part.layer));
        // At a half turn both ways round are equally short, so the direction would be left to
        // rounding. Aiming one degree less, 179 instead of 180, settles it, and FinishTurn sets
        // the exact pose.
        part.target = rotation == kHalfTurn
                          ? pivot_orientation(part.layer, newAngle(part.layer) - 1)
                          : part.exact;
        oldAngle(part.layer) = newAngle(part.layer);
    }
    // Counted now, though the routine first runs in the next frame, so the move is already seen as
    // running.
    ++activeTurns_;
    routines->start(TurnRoutine(layer, rotation, std::move(parts)), node().ref(),
                    platform::Scheduler::Start::NextFrame);
}

platform::RoutineStep RotateLayers::TurnRoutine(Layer layer, int rotation,
                                                std::vector<Part> parts) {
    struct State {
        std::vector<Part> parts;
        float t = 0, tt = 0;
        bool started = false, finished = false;
    };
    // The state is shared because the lambda must keep it between frames, and copies of the lambda
    // must go on with the same progress.
    auto s = std::make_shared<State>();
    s->parts = std::move(parts);
    return [this, s, layer, rotation](float delta) {
        if (!s->started) {
            s->started = true;
            const float quarter = std::isfinite(rotateTime) ? std::max(rotateTime, 0.0f) : 0;
            // A half turn covers twice the angle in twice the time: with rotateTime 0.3 it lasts
            // 0.6 at speed 1 and 0.3 at speed 2. A time that is negative or not finite counts as 0
            // and ends the turn on the first call.
            s->tt = rotation == kHalfTurn ? quarter * 2 : quarter;
            for (Part& part : s->parts)
                if (Node* p = part.pivot.get()) part.start = p->local_rotation();
        } else if (s->finished) {
            // Runs one call after FinishTurn, so listeners find the cubelets back on the root and
            // the slots already permuted.
            if (rotateEnd) rotateEnd();
            return platform::Step::Done;
        }
        s->t += Speed() * delta;
        // The test avoids dividing by a zero duration, and min keeps a long frame from swinging
        // past the target.
        const float f = s->tt > 0 ? std::min(s->t / s->tt, 1.0f) : 1.0f;
        for (Part& part : s->parts)
            if (Node* p = part.pivot.get())
                p->set_local_rotation(platform::slerp_shorter(part.start, part.target, f));
        if (s->t >= s->tt) {
            s->finished = true;
            FinishTurn(layer, rotation, s->parts);
        }
        return platform::Step::Continue;
    };
}

void RotateLayers::FinishTurn(Layer layer, int rotation, std::vector<Part>& parts) {
    for (Part& part : parts) {
        // The pivot must reach its exact angle while the cubelets still hang on it, as they are
        // carried along and then snapped from there.
        if (Node* p = part.pivot.get()) p->set_local_rotation(part.exact);
        for (NodeRef& c : part.cubelets)
            if (Node* cubelet = c.get()) Reattach(*cubelet);
    }
    // The slots must be permuted before isRotating clears, or the next turn would pick up the
    // wrong cubelets.
    CallSwap(layer, rotation);
    // Several turns may belong to one move; only the last to finish frees the queue.
    if (activeTurns_ > 0) --activeTurns_;
    if (activeTurns_ == 0) isRotating = false;
}

void RotateLayers::Reattach(Node& cubelet) {
    if (Node* root = rubiksCube.get()) {
        cubelet.set_parent(*root, true);
        snap(cubelet, cubeletSize);
    }
}

void RotateLayers::SwapLayer(Layer layer, int rotation) {
    if (rotation < kClockwise || rotation > kHalfTurn) return;
    const int n = Size();
    // Built on the first call for the size the cube has then, and reused afterwards. Layers the
    // cube lacks keep empty entries and so move nothing.
    if (cycles_.empty()) {
        cycles_.resize(kLayerCount);
        for (Layer l : all_layers()) {
            if (!HasLayer(l)) continue;
            for (int code = kClockwise; code <= kHalfTurn; ++code)
                cycles_[static_cast<std::size_t>(index_of(l))][static_cast<std::size_t>(code)] =
                    turn_cycles(n, l, code);
        }
    }
    // Matches the two parts TurnLayer swings for a wide layer. The recursion goes one level deep,
    // because an outer layer is not wide.
    if (is_wide(layer)) SwapLayer(outer_of(layer), rotation);
    const auto& by_code = cycles_[static_cast<std::size_t>(index_of(layer))];
    // Cycles of four pass the cubelets on by one place and cycles of two exchange a pair; a cycle
    // of another length is passed over.
    for (const std::vector<int>& c : by_code[static_cast<std::size_t>(rotation)]) {
        if (c.size() == 4) Swap(c[0], c[1], c[2], c[3]);
        if (c.size() == 2) Swap(c[0], c[1]);
    }
}

}  // namespace view
