#include "engines/optimal/search.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "base/parallel.h"
#include "engines/optimal/move_tables.h"

namespace Optimal {
namespace {

// The coordinates of a cube seen along each axis, and its corner permutation.
struct Node {
    std::array<uint16_t, 3> twist, flip, slice;
    uint16_t corner = 0;
};

constexpr int kSplitDepth = 3;
constexpr int kUnknownBound = 99;

class Worker {
  public:
    Worker(const Tables& tables, const Cubie& start, const std::atomic<bool>& stop)
        : t_(MoveTables::get()), tables_(tables), start_(start), stop_(stop) {}

    // The largest of the four table distances, or a value over `most` as soon as one is.
    int bound(const Node& n, int most = kUnknownBound) const {
        int h = tables_.corners.get(static_cast<uint64_t>(n.corner) * kTwists + n.twist[0]);
        for (int k = 0; k < 3 && h <= most; k++) {
            const uint32_t fs =
                t_.flip_slice_class[static_cast<size_t>(n.slice[k]) * kFlips + n.flip[k]];
            const int v = tables_.phase_group.get(static_cast<uint64_t>(fs >> 3) * kTwists +
                                                  t_.twist_conj[n.twist[k]][fs & 7]);
            h = std::max(h, v);
        }
        return h;
    }

    // The node one turn m from n, built table by table: false as soon as one table puts it
    // more than `most` turns from solved (r is then incomplete).
    bool child(const Node& n, int m, int most, Node& r) const {
        r.corner = t_.corner_move[n.corner][m];
        r.twist[0] = t_.twist_move[n.twist[0]][m];
        if (tables_.corners.get(static_cast<uint64_t>(r.corner) * kTwists + r.twist[0]) > most)
            return false;
        for (int k = 0; k < 3; k++) {
            const int mk = t_.axis_move[k][m];
            if (k > 0) r.twist[k] = t_.twist_move[n.twist[k]][mk];
            r.flip[k] = t_.flip_move[n.flip[k]][mk];
            r.slice[k] = t_.slice_move[n.slice[k]][mk];
            const uint32_t fs =
                t_.flip_slice_class[static_cast<size_t>(r.slice[k]) * kFlips + r.flip[k]];
            if (tables_.phase_group.get(static_cast<uint64_t>(fs >> 3) * kTwists +
                                        t_.twist_conj[r.twist[k]][fs & 7]) > most)
                return false;
        }
        return true;
    }

    // Whether a turn of this face may follow the last one: never the same face, and of two
    // opposite faces only U before D, R before L, F before B.
    static bool may_follow(int face, int last) {
        return last < 0 || (face != last && face + 3 != last);
    }

    // Depth-first below n with `left` turns to go; true with path_ holding a solution.
    bool dive(const Node& n, int depth, int left, int last) {
        ++nodes;
        if (left == 0) return solves(depth);
        if ((nodes & 1023) == 0 && stop_.load(std::memory_order_relaxed)) return false;
        for (int face = 0; face < 6; face++) {
            if (!may_follow(face, last)) continue;
            for (int m = 3 * face; m < 3 * face + 3; m++) {
                Node next;
                if (!child(n, m, left - 1, next)) continue;
                path_[depth] = m;
                if (dive(next, depth + 1, left - 1, face)) return true;
            }
        }
        return false;
    }

    bool solves(int length) const {
        Cubie c = start_;
        for (int i = 0; i < length; i++) c = c * move_cubes()[path_[i]];
        return c == Cubie{};
    }

    std::array<int, 32> path_{};
    uint64_t nodes = 0;

  private:
    const MoveTables& t_;
    const Tables& tables_;
    const Cubie& start_;
    const std::atomic<bool>& stop_;
};

Node node_of(const Cubie& c) {
    Node n;
    for (int k = 0; k < 3; k++) {
        const Cubie a = MoveTables::along_axis(c, k);
        n.twist[k] = static_cast<uint16_t>(a.twist());
        n.flip[k] = static_cast<uint16_t>(a.flip());
        n.slice[k] = static_cast<uint16_t>(a.slice());
    }
    n.corner = static_cast<uint16_t>(c.corner_perm());
    return n;
}

// A subtree root of the split: the turns to it and its node.
struct Subtree {
    std::array<int, kSplitDepth> moves;
    int last = -1;
    Node node;
};

}  // namespace

std::string Search::solve(std::string_view facelets) {
    Cubie c;
    if (const int check = from_facelets(facelets, c); check != 0)
        return "Error " + std::to_string(-check);
    const std::vector<int> moves = solve(c);
    if (cancelled_) return "Error 8";
    std::string out;
    for (int m : moves) out += std::string(out.empty() ? "" : " ") + move_name(m);
    return out;
}

std::vector<int> Search::solve(const Cubie& cube) {
    cancelled_ = false;
    nodes_ = 0;
    const Node root = node_of(cube);
    std::atomic<bool> stop{false};
    const int n_threads =
        threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Worker probe(tables_, cube, stop);
    for (int depth = probe.bound(root); depth <= 20; depth++) {
        if (on_depth) on_depth(depth);
        if (cancel && cancel->load()) break;
        if (depth <= kSplitDepth) {
            Worker w(tables_, cube, stop);
            const bool found = w.dive(root, 0, depth, -1);
            nodes_ += w.nodes;
            if (found) return std::vector<int>(w.path_.begin(), w.path_.begin() + depth);
            continue;
        }
        // The subtrees kSplitDepth turns down that the bound lets through.
        std::vector<Subtree> roots;
        std::function<void(const Node&, Subtree&, int)> gather = [&](const Node& n, Subtree& s,
                                                                     int d) {
            if (d == kSplitDepth) {
                s.node = n;
                roots.push_back(s);
                return;
            }
            for (int face = 0; face < 6; face++) {
                if (!Worker::may_follow(face, s.last)) continue;
                for (int m = 3 * face; m < 3 * face + 3; m++) {
                    Node child;
                    if (!probe.child(n, m, depth - d - 1, child)) continue;
                    Subtree next = s;
                    next.moves[d] = m;
                    next.last = face;
                    gather(child, next, d + 1);
                }
            }
        };
        Subtree top;
        gather(root, top, 0);
        std::atomic<size_t> next{0};
        std::mutex found_mutex;
        std::vector<int> found;
        std::atomic<uint64_t> nodes{0};
        auto work = [&] {
            Worker w(tables_, cube, stop);
            for (size_t i; !stop.load() && (i = next++) < roots.size();) {
                if (cancel && cancel->load()) {
                    stop = true;
                    break;
                }
                const Subtree& s = roots[i];
                std::copy(s.moves.begin(), s.moves.end(), w.path_.begin());
                if (w.dive(s.node, kSplitDepth, depth - kSplitDepth, s.last)) {
                    const std::lock_guard lock(found_mutex);
                    if (found.empty()) found.assign(w.path_.begin(), w.path_.begin() + depth);
                    stop = true;
                }
            }
            nodes += w.nodes;
        };
        base::run_parallel(n_threads, work);
        nodes_ += nodes;
        if (!found.empty()) return found;
        if (cancel && cancel->load()) break;
    }
    cancelled_ = true;
    return {};
}

}  // namespace Optimal
