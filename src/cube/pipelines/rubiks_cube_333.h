#pragma once
// The 3x3x3 model and its pipeline: orient the centres, solve with the two-phase engine, apply
// and check the moves, then simplify the solution.
#include <string>

#include "cube/rubiks_cube.h"

namespace cube {

class RubiksCube333 : public RubiksCube {
  public:
    RubiksCube333(const std::string& state_string, const std::string& order,
                  const void* colormap = nullptr);

    // Raises ExceptionSolved (nothing to do), ExceptionEngine (the engine rejects the cube) or
    // ExceptionNotFound (no solution within the limits, or moves that do not solve the cube).
    void solve() override;
    // Turns the whole cube so that the U and F centres are home, as solve() does first.
    void orient_centres();
    // Asks the engine and applies its moves with rotate.
    void solve_333();
    // Fallbacks for cubes of size 4 and more; on a 3x3x3 they only log.
    void solve_OLL();
    void solve_PLL();

    // The engine's own result text of the last solve_333: moves, "" or "Error 1" ... "Error 8".
    const std::string& engine_result() const { return engine_result_; }

    static constexpr int MAX_DEPTH = 22;
    static constexpr long TIME_OUT = 6000;

  protected:
    // The longest solution the engine is asked for.
    virtual int max_length() const { return MAX_DEPTH; }
    // The engine's answer for a 54-letter facelet string of the oriented cube.
    virtual std::string engine_solution(const std::string& facelets);

  private:
    std::string engine_result_;
};

}  // namespace cube
