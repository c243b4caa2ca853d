#include "engines/optimal/search.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/parallel.h"
#include "engines/optimal/move_tables.h"

namespace Optimal {
namespace {

// The coordinates of a cube seen along each axis with the exact distance of each in the edge
// table, and its corner permutation with its exact distance in the corner table.
struct Node {
    std::array<uint16_t, 3> twist, flip, slice;
    std::array<uint8_t, 3> edge;
    uint16_t corner = 0;
    uint8_t corners = 0;
};

// Each depth's tree is split into the subtrees this many turns down, deeper while there are too
// few of them for the threads to share well at the end.
constexpr int kSplitDepth = 3, kMaxSplitDepth = 5, kSubtreesPerThread = 256;

class Worker {
  public:
    Worker(const Tables& tables, const Cubie& start, const std::atomic<bool>& stop)
        : t_(MoveTables::get()),
          e_(tables.classes()),
          edges_(tables.edges()),
          corners_(tables.corners()),
          start_(start),
          stop_(stop) {}

    static int bound(const Node& n) {
        return std::max<int>({n.corners, n.edge[0], n.edge[1], n.edge[2]});
    }

    // The children of n that no table puts more than `most` turns from solved, with their
    // turns (no turn of the last face, of two opposite faces U before D, R
    // before L, F before B). Table by table for all children at once, each lookup's memory
    // asked for before any is read, so that the misses overlap.
    int expand(const Node& n, int last, int most, std::array<Node, kMoves>& kids,
               std::array<uint8_t, kMoves>& moves) const {
        int count = 0;
        for (int face = 0; face < 6; face++) {
            if (!may_follow(face, last)) continue;
            for (int m = 3 * face; m < 3 * face + 3; m++) moves[count++] = static_cast<uint8_t>(m);
        }
        if (most == 0) return solving(n, kids, moves, count);
        // Two rounds: the U-D axis with the corners, then the other two axes for the children
        // left; in each round every lookup's memory is asked for before any is read.
        std::array<std::array<uint64_t, kMoves>, 2> entry{};
        auto axis_coordinates = [&](int k, int i) {
            Node& r = kids[i];
            const int mk = t_.axis_move[k][moves[i]];
            r.twist[k] = t_.twist_move[n.twist[k]][mk];
            r.flip[k] = t_.flip_move[n.flip[k]][mk];
            r.slice[k] = e_.slice_move(n.slice[k], mk);
            e_.prefetch(r.slice[k], r.flip[k]);
        };
        auto axis_entry = [&](int k, int i) {
            const Node& r = kids[i];
            const uint32_t cls = e_.class_of(r.slice[k], r.flip[k]);
            const uint64_t at =
                static_cast<uint64_t>(cls >> 3) * kTwists + t_.twist_conj[r.twist[k]][cls & 7];
            edges_.prefetch(at);
            return at;
        };
        // Keeps the children for which keep(i) holds.
        auto sift = [&](const auto& keep) {
            int kept = 0;
            for (int i = 0; i < count; i++) {
                if (!keep(i)) continue;
                if (kept != i) {
                    kids[kept] = kids[i];
                    moves[kept] = moves[i];
                }
                kept++;
            }
            count = kept;
        };
        for (int i = 0; i < count; i++) {
            axis_coordinates(0, i);
            Node& r = kids[i];
            r.corner = t_.corner_move[n.corner][moves[i]];
            entry[1][i] = static_cast<uint64_t>(r.corner) * kTwists + r.twist[0];
            corners_.prefetch(entry[1][i]);
        }
        for (int i = 0; i < count; i++) entry[0][i] = axis_entry(0, i);
        sift([&](int i) {
            Node& r = kids[i];
            const int edge = edges_.next_to(entry[0][i], n.edge[0]);
            const int corners = corners_.next_to(entry[1][i], n.corners);
            r.edge[0] = static_cast<uint8_t>(edge);
            r.corners = static_cast<uint8_t>(corners);
            return edge <= most && corners <= most;
        });
        for (int i = 0; i < count; i++) {
            axis_coordinates(1, i);
            axis_coordinates(2, i);
        }
        for (int i = 0; i < count; i++) {
            entry[0][i] = axis_entry(1, i);
            entry[1][i] = axis_entry(2, i);
        }
        sift([&](int i) {
            Node& r = kids[i];
            const int a = edges_.next_to(entry[0][i], n.edge[1]);
            const int b = edges_.next_to(entry[1][i], n.edge[2]);
            r.edge[1] = static_cast<uint8_t>(a);
            r.edge[2] = static_cast<uint8_t>(b);
            return a <= most && b <= most;
        });
        return count;
    }

    // Of the candidate turns, those that solve the cube: the coordinates alone tell, without
    // the tables.
    int solving(const Node& n, std::array<Node, kMoves>& kids, std::array<uint8_t, kMoves>& moves,
                int count) const {
        int kept = 0;
        for (int i = 0; i < count; i++) {
            const int m = moves[i];
            if (t_.corner_move[n.corner][m] != 0 || t_.twist_move[n.twist[0]][m] != 0) continue;
            bool solved = true;
            for (int k = 0; k < 3 && solved; k++) {
                const int mk = t_.axis_move[k][m];
                solved = t_.flip_move[n.flip[k]][mk] == 0 &&
                         e_.slice_move(n.slice[k], mk) == e_.solved_slice();
            }
            if (!solved) continue;
            Node& r = kids[kept];
            r = Node{};
            for (int k = 0; k < 3; k++) r.slice[k] = static_cast<uint16_t>(e_.solved_slice());
            moves[kept++] = static_cast<uint8_t>(m);
        }
        return kept;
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
        std::array<Node, kMoves> kids;
        std::array<uint8_t, kMoves> moves;
        const int count = expand(n, last, left - 1, kids, moves);
        for (int i = 0; i < count; i++) {
            path_[depth] = moves[i];
            if (dive(kids[i], depth + 1, left - 1, moves[i] / 3)) return true;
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
    const EdgeClasses& e_;
    const DistanceTable& edges_;
    const DistanceTable& corners_;
    const Cubie& start_;
    const std::atomic<bool>& stop_;
};

Node node_of(const Tables& tables, const Cubie& c) {
    Node n;
    for (int k = 0; k < 3; k++) {
        const Cubie a = MoveTables::along_axis(c, k);
        n.twist[k] = static_cast<uint16_t>(a.twist());
        n.flip[k] = static_cast<uint16_t>(a.flip());
        n.slice[k] = static_cast<uint16_t>(tables.classes().slice_of(a));
        n.edge[k] = static_cast<uint8_t>(tables.edge_distance(a));
    }
    n.corner = static_cast<uint16_t>(c.corner_perm());
    n.corners = static_cast<uint8_t>(tables.corner_distance(c));
    return n;
}

// The 24 rotations of the whole cube, r = 8 * axis + s: the cube seen along axis r / 8 through
// rotation r % 8, and where each takes the face turns.
struct Rotations {
    static constexpr int kCount = 3 * kSyms;
    static Cubie seen(const Cubie& c, int r) {
        return conjugate(MoveTables::along_axis(c, r / kSyms), r % kSyms);
    }
    std::array<std::array<uint8_t, kMoves>, kCount> move{};
    Rotations() {
        for (int r = 0; r < kCount; r++)
            for (int m = 0; m < kMoves; m++) {
                const Cubie image = seen(move_cubes()[m], r);
                int to = 0;
                while (to < kMoves && !(move_cubes()[to] == image)) to++;
                if (to == kMoves) throw std::logic_error("a rotation does not map turns to turns");
                move[r][m] = static_cast<uint8_t>(to);
            }
    }
    static const Rotations& get() {
        static const Rotations rotations;
        return rotations;
    }
};

// The rotations other than none that keep the cube.
std::vector<int> rotations_keeping(const Cubie& cube) {
    std::vector<int> keeping;
    for (int r = 1; r < Rotations::kCount; r++)
        if (Rotations::seen(cube, r) == cube) keeping.push_back(r);
    return keeping;
}

// The runs of turns (one turn, or two of opposite faces in either order) that open a prefix,
// each through `to` and as one number, but a last single turn, which the turn after the
// prefix may join; the count.
int opening_runs(const std::array<int, kMaxSplitDepth>& moves, int n,
                 const std::array<uint8_t, kMoves>& to, std::array<int, kMaxSplitDepth>& runs) {
    int count = 0;
    for (int i = 0; i < n;) {
        int a = to[moves[i]];
        if (i + 1 < n && moves[i] / 3 % 3 == moves[i + 1] / 3 % 3) {
            int b = to[moves[i + 1]];
            if (a / 3 > b / 3) std::swap(a, b);
            runs[count++] = a * (kMoves + 1) + b + 1;
            i += 2;
        } else {
            if (i + 1 == n) break;
            runs[count++] = a * (kMoves + 1);
            i += 1;
        }
    }
    return count;
}

// The order of the split's subtrees: by bound, then by the sum of the tables' distances.
int sort_key(const Node& n) {
    return Worker::bound(n) * 64 + n.corners + n.edge[0] + n.edge[1] + n.edge[2];
}

// A subtree root of the split: the turns to it and its node.
struct Subtree {
    std::array<int, kMaxSplitDepth> moves;
    int last = -1;
    Node node;
};

}  // namespace

int Search::symmetries_of(const Cubie& cube) {
    return 1 + static_cast<int>(rotations_keeping(cube).size());
}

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
    const Node root = node_of(tables_, cube);
    std::atomic<bool> stop{false};
    const int n_threads =
        threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    Worker probe(tables_, cube, stop);
    const std::vector<int> keeping = rotations_keeping(cube);
    symmetries_ = 1 + static_cast<int>(keeping.size());
    for (int depth = Worker::bound(root); depth <= 20; depth++) {
        if (on_depth) on_depth(depth);
        if (cancel && cancel->load()) break;
        if (depth <= kSplitDepth) {
            Worker w(tables_, cube, stop);
            const bool found = w.dive(root, 0, depth, -1);
            nodes_ += w.nodes;
            if (found) return std::vector<int>(w.path_.begin(), w.path_.begin() + depth);
            continue;
        }
        // The subtrees `split` turns down that the bound lets through, a turn deeper while
        // too few for the threads.
        std::vector<Subtree> roots;
        int split = 0;
        roots.push_back(Subtree{{}, -1, root});
        while (split < kMaxSplitDepth && depth - split > 2 &&
               (split < kSplitDepth || roots.size() < kSubtreesPerThread * size_t(n_threads))) {
            std::vector<Subtree> below;
            for (const Subtree& s : roots) {
                std::array<Node, kMoves> kids;
                std::array<uint8_t, kMoves> moves;
                const int count = probe.expand(s.node, s.last, depth - split - 1, kids, moves);
                for (int i = 0; i < count; i++) {
                    Subtree next = s;
                    next.moves[split] = moves[i];
                    next.last = moves[i] / 3;
                    next.node = kids[i];
                    below.push_back(next);
                }
            }
            roots = std::move(below);
            split++;
        }
        // A cube that a rotation keeps has the rotated solutions too: of the subtrees whose
        // opening runs the rotations keeping the cube take to one another, only those with the
        // least runs are searched.
        if (!keeping.empty()) {
            std::array<uint8_t, kMoves> same;
            for (int m = 0; m < kMoves; m++) same[m] = static_cast<uint8_t>(m);
            std::erase_if(roots, [&](const Subtree& t) {
                std::array<int, kMaxSplitDepth> runs{}, image{};
                const int n = opening_runs(t.moves, split, same, runs);
                for (const int r : keeping) {
                    opening_runs(t.moves, split, Rotations::get().move[r], image);
                    if (std::lexicographical_compare(image.begin(), image.begin() + n, runs.begin(),
                                                     runs.begin() + n))
                        return true;
                }
                return false;
            });
        }
        // The subtrees whose roots look nearest solved are the largest and the likeliest to
        // hold a solution: they go first, so that the last depth ends sooner and no thread is
        // left with a large one at the end.
        std::stable_sort(roots.begin(), roots.end(), [](const Subtree& a, const Subtree& b) {
            return sort_key(a.node) < sort_key(b.node);
        });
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
                std::copy(s.moves.begin(), s.moves.begin() + split, w.path_.begin());
                if (w.dive(s.node, split, depth - split, s.last)) {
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
