// What `cubewise solve` prints for a cube it cannot solve: English lines naming the input's
// letters, and with --json the same diagnosis structured.
#include "cli/diagnosis_output.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "../cube/diagnosis_cases.h"

namespace {

TEST(DiagnosisOutput, HumanLinesAndJsonOfAnImpossibleCube) {
    std::string input = cube::solved_state(3);
    // Index 7 is the white sticker of the white-green edge. Painted orange, that edge reads as a
    // second green-orange one, so one change gives three faults: white 8, orange 10, and a
    // duplicate piece.
    input[7] = 'L';
    std::ostringstream human, structured;
    cli::print_diagnosis(human, structured, true, input, 3, "Please correct color!");
    EXPECT_EQ(human.str(),
              "Please correct color!\n"
              "Too few white stickers: 8 instead of 9.\n"
              "Too many orange stickers: 10 instead of 9. (letters 8, 42 of the input)\n"
              "The green-orange edge appears twice and the white-green edge is missing. "
              "(letters 8, 20, 22, 42 of the input)\n"
              "Change this sticker to white? (letter 8 of the input)\n");
    const auto j = nlohmann::json::parse(structured.str());
    EXPECT_EQ(j.at("size"), 3);
    EXPECT_EQ(j.at("valid"), false);
    ASSERT_EQ(j.at("faults").size(), 3u);
    EXPECT_EQ(j["faults"][2].at("case"), "duplicate_piece");
    // JSON stickers count from 0, the printed letters from 1: 7, 19, 21 and 41 here are letters 8,
    // 20, 22 and 42 above. Colours are face letters, F for green and L for orange.
    EXPECT_EQ(j["faults"][2].at("stickers"), (std::vector<int>{7, 19, 21, 41}));
    EXPECT_EQ(j["faults"][2].at("colours"), "FL");
    EXPECT_EQ(j["faults"][2].at("missing"), "UF");
    EXPECT_EQ(j["faults"][0].at("count"), 8);
    // The suggested fix undoes the edit, turning sticker 7 back to U.
    EXPECT_EQ(j.at("fix").at("sticker"), 7);
    EXPECT_EQ(j.at("fix").at("colour"), "U");
}

TEST(DiagnosisOutput, WithoutJsonNothingStructuredAndARealCubeOnlyTheMessage) {
    // Turns of a solved cube always leave a solvable one, so no fault may be found.
    std::string twisted = diagnosis_cases::turned(3, "R U");
    std::ostringstream human, structured;
    cli::print_diagnosis(human, structured, false, twisted, 3, "Please correct color!");
    EXPECT_EQ(human.str(), "Please correct color!\n");
    EXPECT_TRUE(structured.str().empty());
    std::ostringstream human2, structured2;
    cli::print_diagnosis(human2, structured2, true, twisted, 3, "Please correct color!");
    const auto j = nlohmann::json::parse(structured2.str());
    EXPECT_EQ(j.at("valid"), true);
    EXPECT_TRUE(j.at("faults").empty());
    // The key is present with null when there is nothing to fix; at would throw if it were
    // missing.
    EXPECT_TRUE(j.at("fix").is_null());
}

}  // namespace
