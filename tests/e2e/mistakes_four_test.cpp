// A 4x4x4 coloured by hand with one sticker wrong, its tables prepared meanwhile: the error
// screen offers the fix, and solving again from there plays the solution.
#include "../cube/diagnosis_cases.h"
#include "mistakes_fixture.h"
#include "ui/panel_error_screen.h"
#include "ui/screen.h"

namespace {

class FourMistakes : public e2e::Mistakes {};

TEST_F(FourMistakes, FourByFourFixedOnTheErrorNetSolves) {
    OpenManual(4, /*prepareTables=*/true);
    std::string input = diagnosis_cases::turned(4, "R U Fw' L");
    const std::string right = input;
    const auto dlf = diagnosis_cases::corner(4, "DLF");
    input[static_cast<size_t>(dlf[1])] = input[static_cast<size_t>(dlf[1])] == 'U' ? 'D' : 'U';
    Fill(input);
    // The solve waits for the tables, then fails on the impossible corner.
    ManualPanel().SetNextText(false);
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::SharedButton::kNext));
    ASSERT_TRUE(harness->StepUntil([&] { return ErrorNode().active_self(); }, 200000));
    ASSERT_TRUE(Error().Diagnosis().fix.has_value());
    EXPECT_EQ(Error().Diagnosis().fix->sticker, dlf[1]);
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kAcceptFix));
    EXPECT_EQ(Road().GetDiagnosisInput(), right);
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kSolveAgain));
    EXPECT_TRUE(PlaybackShows(2000));
}

}  // namespace
