#pragma once
// The 4x4x4 solver: reduces the cube to a 3x3x3 in three phases (gather one axis of centres,
// split the other two and fix the wing parity, solve the centres and pair the wings) and
// lets the second two-phase engine finish it.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engines/threephase/center2.h"
#include "engines/threephase/center3.h"
#include "engines/threephase/edge3.h"
#include "engines/threephase/edge_cube.h"
#include "engines/threephase/full_cube.h"
#include "engines/threephase/priority_queue.h"
#include "engines/threephase/read_cube.h"

namespace TwoPhase {
class Search;
}

namespace ThreePhase {

class Search {
  public:
    static constexpr int PHASE1_SOLUTIONS = 10000;
    static constexpr int PHASE2_ATTEMPTS = 500;
    static constexpr int PHASE2_SOLUTIONS = 100;
    static constexpr int MAX_PHASE2_SOLUTIONS = 1000;
    // Longest paths the move arrays hold (phase 1 leaves room for two wide turns).
    static constexpr int MAX_LENGTH1 = 13;
    static constexpr int MAX_LENGTH2 = 20;
    static constexpr int MAX_LENGTH3 = 20;
    // Search nodes over all phases before a solve gives up: four times the most seen over
    // hundreds of random states, a few seconds of work.
    static constexpr long MAX_NODES = 12'000'000;

    // All 4x4x4 tables are complete.
    static std::atomic<bool> inited;
    // The complete build (also the 3x3x3 tables); waits for a running preparation and
    // returns at once when the tables are ready. Throws TableError on failure.
    static void init();

    Search();
    ~Search();
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    // 96 letters of "URFDLB" (faces U R F D L B, 16 stickers each row by row) to a move
    // text. Throws InvalidCube for stickers that are no cube and NotFound when no solution
    // is found within the limits.
    std::string Solution(const std::string& facelet);

    bool inverse_solution = false;
    bool with_rotation = true;
    std::string solution;
    int totlen = 0;
    long maxNodes = MAX_NODES;  // the work bound of this instance
    // Probes of the 3x3x3 stage after its first solution, spent on shorter ones.
    std::int64_t lastStageProbeMin = 500;
    // Phase-3 solutions whose 3x3x3 stage is solved; the shortest whole solution is kept.
    // With 1 the first phase-3 solution is finished, as the plain search does.
    int candidates = 1;
    // Phase-3 solutions taken from one phase-2 candidate (they differ in the 3x3x3 stage).
    int solutionsPerItem = 1;
    // Phase-2 solutions kept, all of them phase-3 candidates (at most MAX_PHASE2_SOLUTIONS):
    // more of them give a shorter reduction for a longer phase 2.
    int phase2Solutions = PHASE2_SOLUTIONS;
    // Phase-3 nodes spent on further candidates, in units of the nodes to the first one.
    long phase3Extra = 1;
    // Wall-clock time of all 3x3x3 stages together in milliseconds (0: probes alone); the
    // time left is shared by the candidates left, and each stage searches on for shorter
    // solutions until its share is spent.
    double lastStageBudgetMs = 0;
    // Asked every few thousand nodes; true ends the solve with NotFound (another solve of the
    // same cube has an answer and the time is up).
    std::function<bool()> shouldStop;
    long nodes = 0;                    // search nodes of the last solve
    std::array<long, 3> phaseNodes{};  // the same by phase
    // Of the kept solution: moves of phases 1, 2, 3 and of the 3x3x3 stage, before moves of
    // the same layers at the joins merge.
    std::array<int, 4> phaseLengths{};
    // Thread CPU time of the last solve in ms: phases 1, 2, 3 and the 3x3x3 stages.
    std::array<double, 4> phaseCpuMs{};
    int reducedCubes = 0;  // phase-3 solutions of the last solve given a 3x3x3 stage

    // The reduced cubes of the last solve, for a further 3x3x3 stage: the moves through
    // phase 3 of each, the whole length the solve finished it in (0: not
    // finished), and a whole solution through it with a stage of at most maxLength333 moves
    // searched for budgetMs ("" when none is found). finishReduced may run on several threads
    // at once; the other calls may not run meanwhile.
    int reducedLength(int k) const;
    int reducedTotal(int k) const;
    std::string finishReduced(int k, int maxLength333, double budgetMs) const;

    // Working state, public for inspection.
    PriorityQueue<FullCube> p1sols;
    int p1SolsCnt = 0;
    std::array<int, 15> move1{};
    std::array<int, 20> move2{};
    std::array<int, 20> move3{};
    // The wings of c1 after the first i moves of move2, valid for i <= valid2.
    std::array<EdgeCube, MAX_LENGTH2 + 1> edge2;
    int valid2 = 0;
    int length1 = 0;
    int length2 = 0;
    bool add1 = false;
    FullCube c, c1, c2;
    Center2 ct2;
    Center3 ct3;
    Edge3 e12;
    std::array<Edge3, 20> tempe;
    std::vector<FullCube> arr2;
    int arr2idx = 0;

  private:
    void doSearch();
    bool search1(int ct, int sym, int maxl, int lm, int depth);
    bool init2(int sym);
    bool search2(int ct, int rl, int maxl, int lm, int depth);
    bool init3();
    bool search3(int edge, int ct, int prun, int maxl, int lm, int depth);
    void countNode(int phase);
    void phase1();
    void phase2();
    // A phase-3 solution: the phase-2 candidate, the length through phase 3, its moves.
    struct Phase3Solution {
        int item = 0;
        int length = 0;
        std::array<int, 20> moves{};
    };
    std::vector<Phase3Solution> phase3();
    // The reduced cube of a phase-3 solution, and its 3x3x3 stickers named by centre: equal
    // for two solutions that leave the last stage the same cube.
    FullCube reducedCube(const Phase3Solution& p3) const;
    std::string reducedKey(const Phase3Solution& p3) const;
    // The whole solution through the candidate with a 3x3x3 stage of at most maxLength333
    // moves found by `stage`, or "" when the stage finds none that short in its time or probes.
    std::string lastStage(const Phase3Solution& p3, TwoPhase::Search& stage, int maxLength333,
                          double budgetMs, std::int64_t probeMax, int& stageLength) const;

    std::unique_ptr<TwoPhase::Search> search333;
    // Phase-3 solutions of the running phase 3, the number wanted, and the candidate searched.
    std::vector<Phase3Solution> found3_;
    std::unordered_set<std::string> reducedSeen_;  // reducedKey of each of them
    size_t wanted3_ = 1;
    int item3_ = 0;
    int length3_ = 0;  // the length through phase 3 searched
    int itemFound3_ = 0;
    // Phase-3 nodes after which no further candidate is searched.
    long phase3Bound_ = std::numeric_limits<long>::max();
    // The reduced cubes of the last solve and the whole length each was finished in (0: none).
    std::vector<Phase3Solution> reduced_;
    std::vector<int> reducedTotals_;
};

// Face and wide turns in a move text (rotations not counted); turns of the same layers in a
// row count once, as they merge into one turn or none.
int countMoves(std::string_view text);

}  // namespace ThreePhase
