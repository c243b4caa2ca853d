// The solve road keeps the diagnosis of a cube it cannot solve; its named sticker, fixed in
// place, solves without re-entering anything. The diagnosis messages and their localisation.
#include <gtest/gtest.h>
#include <cctype>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "../cube/diagnosis_cases.h"
#include "app/solve/diagnosis_messages.h"
#include "app/solve/solve_road.h"
#include "base/log.h"
#include "table_environment.h"

namespace {

using app::SolveRoad;
using cube::EFaceName;
using diagnosis_cases::Case;

// The hooks capture this, so a Road has to stay where it was built; a copy would still call back
// into the old object. The order is stored before InitSolveData runs, because that call asks the
// mode hook how many stickers to make.
struct Road {
    int mode;
    int shown = 0;
    SolveRoad road;
    explicit Road(int n) : mode(n) {
        road.hooks().mode = [this] { return mode; };
        road.hooks().show_playback = [this](app::SolveOrigin) { ++shown; };
        road.hooks().log_error = [](const std::string&) {};
        road.InitSolveData(false);
    }
    // Colours every sticker through the road, '.' left uncoloured ("A").
    void enter(const std::string& input) {
        // The position in the string is the input index, so a skipped '.' does not shift the
        // stickers after it. A failed ASSERT_TRUE leaves only this helper, not the test that
        // called it.
        for (int i = 0; i < static_cast<int>(input.size()); ++i)
            if (input[static_cast<size_t>(i)] != '.') {
                ASSERT_TRUE(road.SetInputSticker(i, input.substr(static_cast<size_t>(i), 1)));
            }
    }
    // The callback reports failure and stays silent on success, so answer starts true and a shown
    // playback is required as well. shown is not reset between calls: after one success only the
    // callback can make a later result false.
    bool solve() {
        bool answer = true;
        road.Solve(app::SolveOrigin::Manual, [&](bool ok) { answer = ok; });
        return answer && shown > 0;
    }
};

class RoadDiagnosis : public ::testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        base::set_log_sink(nullptr);
        threephase_test::ensureTables();
    }
};

// Enters a changed cube by hand and expects the solve to succeed exactly when the case is valid.
// Otherwise the diagnosis must hold the expected fault, and where a fix is expected, applying the
// offered one to the same road must make it solve.
TEST_P(RoadDiagnosis, HandColouredCubeIsDiagnosedAndTheFixSolves) {
    const Case& c = GetParam();
    std::string input = diagnosis_cases::turned(c.size, c.moves);
    c.change(input);
    Road r(c.size);
    r.enter(input);
    // Uncoloured stickers have to come back as '.' here, whereas GetSolveInput counts them as U.
    EXPECT_EQ(r.road.GetDiagnosisInput(), input);
    ASSERT_EQ(r.solve(), c.valid);
    const cube::Diagnosis& d = r.road.last_diagnosis();
    EXPECT_EQ(d.valid, c.valid);
    if (c.valid) return;
    std::vector<int> expected = c.stickers;
    // The vectors are compared element by element, so the case's stickers are sorted into the
    // ascending order expected of a fault's own list.
    std::sort(expected.begin(), expected.end());
    bool found = false;
    // Other faults may stand beside the expected one; a single match of both kind and stickers is
    // enough.
    for (const auto& f : d.faults) found = found || (f.kind == c.kind && f.stickers == expected);
    EXPECT_TRUE(found) << cube::fault_kind_name(c.kind);
    // A negative fix marks a case that demands no single-sticker repair; an offer made all the
    // same is not checked.
    if (c.fix < 0) return;
    ASSERT_TRUE(d.fix.has_value());
    // The offered change is applied instead of comparing it with c.fix, so a different repair
    // passes as long as the cube then solves.
    ASSERT_TRUE(r.road.SetInputSticker(d.fix->sticker, std::string(1, d.fix->colour)));
    EXPECT_TRUE(r.solve());
    // The successful solve has to replace the diagnosis of the failed one, so the old offer must
    // be gone.
    EXPECT_FALSE(r.road.last_diagnosis().fix.has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoadDiagnosis, ::testing::ValuesIn(diagnosis_cases::all()),
                         [](const auto& case_info) {
                             // GoogleTest wants parameter names unique and made of letters, digits
                             // and underscores. The order goes in front, so one case name can
                             // serve several sizes: size 3 with "two edges" becomes 3_two_edges.
                             std::string name = std::to_string(case_info.param.size) + "_";
                             for (const char* p = case_info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(RoadDiagnosisPlaces, InputIndicesMapToTheFacesInInputOrder) {
    EXPECT_EQ(SolveRoad::PlaceOfInput(0, 3).face, EFaceName::Up);
    EXPECT_EQ(SolveRoad::PlaceOfInput(9, 3).face, EFaceName::Right);
    // An index splits into face and place by the stickers per face: 22 on a 3x3x3 is 22 / 9 = 2,
    // the third face in URFDLB order, and 22 % 9 = 4, its centre. On a 4x4x4, 95 / 16 = 5 and 95 %
    // 16 = 15, the very last sticker.
    EXPECT_EQ(SolveRoad::PlaceOfInput(22, 3).face, EFaceName::Front);
    EXPECT_EQ(SolveRoad::PlaceOfInput(22, 3).index, 4);
    EXPECT_EQ(SolveRoad::PlaceOfInput(95, 4).face, EFaceName::Back);
    EXPECT_EQ(SolveRoad::PlaceOfInput(95, 4).index, 15);
    // Valid indices on a 3x3x3 run from 0 to 53, so 54 is the first one past the end. An index of
    // -1 in the result marks a place that does not exist, and SetInputSticker refuses the same
    // input by returning false.
    EXPECT_EQ(SolveRoad::PlaceOfInput(54, 3).index, -1);
    EXPECT_EQ(SolveRoad::PlaceOfInput(-1, 3).index, -1);
    Road r(3);
    EXPECT_FALSE(r.road.SetInputSticker(54, "U"));
}

TEST(RoadDiagnosisPlaces, SuccessAndAlreadySolvedLeaveNoFault) {
    base::set_log_sink(nullptr);
    Road r(2);
    r.enter(diagnosis_cases::turned(2, "R U"));
    EXPECT_TRUE(r.solve());
    EXPECT_TRUE(r.road.last_diagnosis().faults.empty());
    // A solved cube also answers false, since there is nothing to play back. Only the status tells
    // it from a real failure, and it must not carry faults.
    Road solved(2);
    solved.enter(cube::solved_state(2));
    EXPECT_FALSE(solved.solve());
    EXPECT_EQ(solved.road.last_status(), cube::SolveStatus::AlreadySolved);
    EXPECT_TRUE(solved.road.last_diagnosis().faults.empty());
    // Nothing was entered, so all 6 * 4 = 24 stickers are blank, and that fault has to come first
    // in the list.
    Road blank(2);
    EXPECT_FALSE(blank.solve());
    ASSERT_FALSE(blank.road.last_diagnosis().faults.empty());
    EXPECT_EQ(blank.road.last_diagnosis().faults[0].kind, cube::FaultKind::Blank);
    EXPECT_EQ(blank.road.last_diagnosis().faults[0].count, 24);
}

// Readings the screens can make (colours, "A", cleared stickers, one colour everywhere):
// a solution that really solves, or a diagnosis naming faults; "solved" only when it is.
TEST(RoadDiagnosisPlaces, EveryReadingGetsASolutionOrADiagnosis) {
    base::set_log_sink(nullptr);
    // This suite has no SetUpTestSuite of its own, so the tables are ensured here instead of
    // relying on RoadDiagnosis having run first.
    threephase_test::ensureTables();
    // A fixed seed gives the same readings on each run, so a failure can be repeated.
    std::mt19937 rng(9);
    const std::vector<std::string> letters = {"U", "R", "F", "D", "L", "B", "A", ""};
    for (int n : {2, 3, 4})
        for (int round = 0; round < 12; ++round) {
            Road r(n);
            std::string input = diagnosis_cases::turned(n, "R U F' D2 L B'");
            // Four kinds of reading take turns: every sticker random, one letter everywhere, a
            // scramble with about one sticker in twelve redrawn, and the scramble left as it is.
            const int kind = round % 4;
            for (int i = 0; i < static_cast<int>(input.size()); ++i) {
                std::string letter(1, input[static_cast<size_t>(i)]);
                if (kind == 0) letter = letters[rng() % letters.size()];
                // Rounds 1, 5 and 9 come here; round / 4 * 3 is 0, 3 and 6, which picks "U", "D"
                // and the uncoloured "A".
                if (kind == 1) letter = letters[static_cast<size_t>(round / 4 * 3) % 8];
                if (kind == 2 && rng() % 12 == 0) letter = letters[rng() % letters.size()];
                r.road.SetInputSticker(i, letter);
            }
            // Taken before the solve, this is the string the solver works on, with uncoloured
            // stickers already counted as U.
            const std::string entered = r.road.GetSolveInput();
            if (r.solve()) {
                // The moves are replayed on a separate cube, so the check does not lean on the
                // road's own states.
                cube::RubiksCube replay(entered, "URFDLB");
                for (const auto& m : r.road.cubeSolution) replay.rotate(m);
                EXPECT_TRUE(replay.solved()) << n << ": " << entered;
                continue;
            }
            const cube::Diagnosis& d = r.road.last_diagnosis();
            // An already solved cube has no faults, so it must leave the loop before the fault
            // checks below.
            if (r.road.last_status() == cube::SolveStatus::AlreadySolved) {
                EXPECT_TRUE(cube::RubiksCube(entered, "URFDLB").solved());
                continue;
            }
            EXPECT_FALSE(d.valid) << n << ": " << r.road.GetDiagnosisInput();
            EXPECT_FALSE(d.faults.empty());
        }
}

TEST(DiagnosisMessages, IdsArgumentsAndEnglish) {
    std::string input = cube::solved_state(3);
    // The one changed letter shows up three ways: white falls to 8, orange rises to 10, and the
    // edge now reads as a second orange-green one while white-green is missing. The messages are
    // expected in that order, with the offer to change the sticker last.
    input[7] = 'L';  // the UF edge's U sticker: a second FL edge... read L-F
    const auto messages = app::DiagnosisMessages(cube::diagnose(input, 3));
    std::vector<std::string> english;
    for (const auto& m : messages) english.push_back(app::FormatMessage(m, app::EnglishText));
    const std::vector<std::string> expected = {
        "Too few white stickers: 8 instead of 9.", "Too many orange stickers: 10 instead of 9.",
        "The green-orange edge appears twice and the white-green edge is missing.",
        "Change this sticker to white?"};
    EXPECT_EQ(english, expected);
    EXPECT_EQ(messages.back().id, app::TextId::kOfferStickerChange);
    EXPECT_EQ(messages.back().stickers, std::vector<int>{7});
    // A default diagnosis without faults still gives one line, the title.
    EXPECT_EQ(app::EnglishDiagnosis(cube::Diagnosis{}),
              std::vector<std::string>{app::EnglishText(app::TextId::kDiagnosisTitle)});
}

TEST(DiagnosisMessages, TurnedAndSwappedPiecesAreNamed) {
    const int n = 3;
    // These moves leave the bottom left corners and edges at home, so the names in the expected
    // messages can be read straight from the places passed to the helpers.
    std::string twisted = diagnosis_cases::turned(n, "U R2 U'");
    diagnosis_cases::twist(twisted, diagnosis_cases::corner(n, "DLF"));
    // All stickers are read with 0.9 certainty except one of the DLB corner. The message then
    // names that corner, although DLF is the one twisted here, because a single twist cannot be
    // traced to a particular corner.
    cube::ReadingCertainty doubt(54, 0.9f);
    doubt[static_cast<size_t>(diagnosis_cases::corner(n, "DLB")[0])] = 0.2f;
    std::string swapped = diagnosis_cases::turned(n, "R U");
    diagnosis_cases::exchange(swapped, diagnosis_cases::edge(n, "DF"),
                              diagnosis_cases::edge(n, "DL"));
    // An empty certainty stands for a cube without camera readings.
    struct Named {
        std::string input;
        cube::ReadingCertainty certainty;
        std::vector<std::string> english;
    };
    const Named cases[] = {
        {twisted,
         {},
         {"A corner is twisted in place; it could be any corner. Start with the "
          "yellow-orange-green corner."}},
        {twisted,
         doubt,
         {"A corner is twisted in place; it could be any corner. The camera was least sure of "
          "the yellow-blue-orange corner."}},
        {swapped,
         {},
         {"Two pieces are swapped; it could be any two of a kind. The yellow-orange and "
          "yellow-green edges sit in each other's place.",
          "Swap these two pieces?"}},
    };
    for (const Named& c : cases) {
        std::vector<std::string> english;
        for (const auto& m : app::DiagnosisMessages(cube::diagnose(c.input, n, c.certainty)))
            english.push_back(app::FormatMessage(m, app::EnglishText));
        EXPECT_EQ(english, c.english);
    }
}

// Every diagnosis row is in the shipped table, its English as the program prints it, and
// every language uses the same placeholders.
TEST(DiagnosisMessages, ShippedRowsMatchInEveryLanguage) {
    std::ifstream file(std::string(CUBEWISE_TEST_RESOURCES) + "/GenData/l10n_tblanguage");
    ASSERT_TRUE(file) << "the localisation table";
    const nlohmann::json table = nlohmann::json::parse(file);
    std::map<int, nlohmann::json> rows;
    // Keyed by id for direct lookup; if an id occurred twice, the later row would replace the
    // earlier one.
    for (const auto& row : table) rows[row.at("id").get<int>()] = row;
    // The "{N}" placeholders of a text.
    auto slots = [](const std::string& s) {
        // A multiset ignores the order, which a translation may change, but still notices a
        // placeholder that is dropped or repeated.
        std::multiset<std::string> out;
        for (size_t open = s.find('{'); open != std::string::npos; open = s.find('{', open + 1)) {
            size_t end = open + 1;
            while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
            // At least one digit and a closing brace are needed: "{12}" is collected, "{}" and
            // "{x}" are not.
            if (end > open + 1 && end < s.size() && s[end] == '}')
                out.insert(s.substr(open, end - open + 1));
        }
        return out;
    };
    for (int id = app::RowOf(app::kFirstDiagnosisText); id <= app::RowOf(app::kLastDiagnosisText);
         ++id) {
        // Checked before the lookup, because operator[] on the map would insert an empty row for a
        // missing id.
        ASSERT_TRUE(rows.count(id)) << id;
        const auto& row = rows[id];
        const std::string english = app::EnglishText(static_cast<app::TextId>(id));
        EXPECT_EQ(row.at("en").get<std::string>(), english) << id;
        // at() throws for a language the row lacks, so a missing translation fails the test too.
        for (const char* lang : {"zh_CN", "zh_TW", "de", "fr", "it", "es", "pt", "ja", "ko"})
            EXPECT_EQ(slots(row.at(lang).get<std::string>()), slots(english)) << id << " " << lang;
    }
    for (char letter : std::string("URFDLB")) {
        const app::TextId name = app::ColourName(letter).value();
        EXPECT_EQ(rows[app::RowOf(name)].at("en").get<std::string>(), app::EnglishText(name));
    }
    EXPECT_EQ(app::ColourName('x'), std::nullopt);
}

}  // namespace
