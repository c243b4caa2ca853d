// Mistakes on the manual road: a hand-coloured impossible cube of every kind and order shows
// its diagnosis on the error screen (messages, stickers marked on the net and on the cube
// view, the offered fix); the net is edited in place, with undo and redo, and solving again
// succeeds with nothing entered again; "Try again" keeps every sticker; the manual screen
// undoes, redoes and takes the keyboard; whatever the screens can produce gets a diagnosis
// or a solution.
#include <algorithm>
#include <set>

#include "../cube/diagnosis_cases.h"
#include "mistakes_fixture.h"
#include "ui/panel_error_screen.h"
#include "ui/panel_manual.h"

namespace {

using diagnosis_cases::Case;
using e2e::Mistakes;
using e2e::ToggleOf;

class MistakeCases : public Mistakes, public ::testing::WithParamInterface<Case> {};

std::vector<Case> ImpossibleCases() {
    std::vector<Case> out;
    for (const Case& c : diagnosis_cases::all())
        if (!c.valid) out.push_back(c);
    return out;
}

TEST_P(MistakeCases, ErrorScreenNamesTheCaseMarksItsStickersAndTheFixSolves) {
    const Case& c = GetParam();
    const int n = c.size;
    OpenManual(n);
    std::string input = diagnosis_cases::turned(n, c.moves);
    const std::string right = input;
    c.change(input);
    Fill(input);
    ASSERT_TRUE(PressSolve());

    // The case is named, with its stickers.
    const cube::Diagnosis& d = Error().Diagnosis();
    ASSERT_FALSE(d.valid);
    const auto fault = std::find_if(d.faults.begin(), d.faults.end(),
                                    [&](const cube::Fault& f) { return f.kind == c.kind; });
    ASSERT_NE(fault, d.faults.end()) << "no " << cube::fault_kind_name(c.kind);
    std::vector<int> caseStickers = c.stickers;
    std::sort(caseStickers.begin(), caseStickers.end());
    EXPECT_EQ(fault->stickers, caseStickers);
    // The first message shows in words, the same stickers are marked on the net and pulse on
    // the cube view.
    const auto messages = app::DiagnosisMessages(d);
    ASSERT_FALSE(messages.empty());
    const std::string first = app::FormatMessage(messages[0], app::EnglishText);
    EXPECT_EQ(Body().rfind(first, 0), 0u) << Body();
    std::vector<int> named = d.stickers();
    if (d.fix) named.push_back(d.fix->sticker);
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    EXPECT_EQ(Error().MarkedOnNet(), named);
    for (int s : caseStickers) EXPECT_TRUE(std::binary_search(named.begin(), named.end(), s));
    const auto marked = Error().CubeHighlight().Marked();
    EXPECT_EQ(std::set<platform::Node*>(marked.begin(), marked.end()), ViewStickers(named, n));
    // The net shows the stickers at full brightness, in their own colours.
    for (int i : {0, static_cast<int>(input.size()) - 1}) {
        const auto place = app::SolveRoad::PlaceOfInput(i, n);
        platform::Node* sticker = ErrorNode().find(
            "Sticker" + std::to_string(static_cast<int>(place.face) * 16 + place.index));
        ASSERT_NE(sticker, nullptr);
        EXPECT_TRUE(sticker->get_component<platform::Button>()->interactable);
    }

    if (c.fix >= 0) {
        // "Change this sticker to ...?" with the sticker picked; one tap takes it.
        ASSERT_TRUE(d.fix.has_value());
        EXPECT_EQ(d.fix->sticker, c.fix);
        EXPECT_TRUE(ErrorNode().find("Fix")->active_self());
        EXPECT_EQ(ui::TextOf(ErrorNode().find("FixText"))->text.rfind("Change this sticker to ", 0),
                  0u);
        EXPECT_EQ(Error().Selected(), c.fix);
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kAcceptFix));
    } else if (d.swap) {
        // Two pieces in each other's place: one tap exchanges them, one undo puts them back.
        EXPECT_TRUE(ErrorNode().find("Fix")->active_self());
        EXPECT_EQ(ui::TextOf(ErrorNode().find("FixText"))->text, "Swap these two pieces?");
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kAcceptFix));
        EXPECT_EQ(Road().GetDiagnosisInput(), right);
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kUndo));
        EXPECT_EQ(Road().GetDiagnosisInput(), input);
        EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kAcceptFix));
    } else {
        EXPECT_FALSE(ErrorNode().find("Fix")->active_self());
        // Mended on the net by hand: pick the colour, tap the sticker.
        for (size_t i = 0; i < input.size(); ++i)
            if (input[i] != right[i]) SetOnNet(static_cast<int>(i), right[i]);
    }
    EXPECT_EQ(Road().GetDiagnosisInput(), right);
    EXPECT_TRUE(Error().Diagnosis().valid);
    EXPECT_TRUE(Error().MarkedOnNet().empty());
    // The 4x4x4 solve needs its tables, which these runs do not build.
    if (n == 4) return;
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kSolveAgain));
    EXPECT_TRUE(PlaybackShows());
    EXPECT_TRUE(harness->StepUntil([&] { return !ErrorNode().active_self(); }, 30));
}

INSTANTIATE_TEST_SUITE_P(Cases, MistakeCases, ::testing::ValuesIn(ImpossibleCases()),
                         [](const auto& case_info) {
                             std::string name = std::to_string(case_info.param.size) + "_" +
                                                std::string(case_info.param.name);
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(Mistakes, ErrorNetUndoesAndRedoesASequenceOfTaps) {
    const std::string input = OpenErrorOfOneWrongSticker();
    ASSERT_TRUE(ErrorNode().active_self());
    const std::string shown = Road().GetDiagnosisInput();
    auto other = [](char c, char besides = 0) {
        for (char l : std::string("URFDLB"))
            if (l != c && l != besides) return l;
        return 'U';
    };
    const char a = other(shown[1]), b = other(shown[2]), c = other(shown[2], b);
    // Sticker 1 to a, sticker 2 to b, then to c.
    SetOnNet(1, a);
    SetOnNet(2, b);
    SetOnNet(2, c);
    auto at = [&](int i) { return Road().GetDiagnosisInput()[static_cast<size_t>(i)]; };
    EXPECT_EQ(at(1), a);
    EXPECT_EQ(at(2), c);
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(at(2), b);
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(at(2), shown[2]);
    EXPECT_EQ(at(1), a);
    // The keyboard does the same: Ctrl+Shift+Z redoes, Ctrl+Z undoes.
    platform::Input& keys = harness->runtime().input();
    keys.key_down(platform::Key::Z, {true, true, false});
    harness->Step();
    EXPECT_EQ(at(2), b);
    keys.key_down(platform::Key::Z, {true, false, false});
    keys.key_down(platform::Key::Z, {true, false, false});
    harness->Step();
    EXPECT_EQ(Road().GetDiagnosisInput(), shown);
    // A new change drops what was undone.
    SetOnNet(3, other(shown[3]));
    EXPECT_EQ(at(3), other(shown[3]));
    EXPECT_FALSE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kRedo))
        << "nothing to redo";
    EXPECT_EQ(at(1), shown[1]);
    // Keys pick and set: 1 is white, Tab moves the selection on, Enter colours it.
    keys.key_down(platform::Key::Digit1);
    keys.key_down(platform::Key::Tab);
    keys.key_down(platform::Key::Enter);
    harness->Step();
    EXPECT_EQ(Error().Shade(), "U");
    EXPECT_EQ(Error().Selected(), 4);
    EXPECT_EQ(at(4), 'U');
    // Shift+Tab from the first sticker goes round to the last one of the net.
    platform::Input& more = harness->runtime().input();
    for (int i = 0; i < 4; ++i) more.key_down(platform::Key::Tab, {false, true, false});
    more.key_down(platform::Key::Tab, {false, true, false});
    harness->Step();
    EXPECT_EQ(Error().Selected(), 53);
    EXPECT_EQ(at(0), input[0]);
}

TEST_F(Mistakes, APaletteColourPaintsOnlyStickersTappedAfterIt) {
    OpenErrorOfOneWrongSticker();
    ASSERT_TRUE(ErrorNode().active_self());
    const std::string shown = Road().GetDiagnosisInput();
    auto at = [&](int i) { return Road().GetDiagnosisInput()[static_cast<size_t>(i)]; };
    auto other = [](char c) { return c == 'U' ? 'D' : 'U'; };
    // A tap with no colour picked selects; a colour picked then changes nothing.
    TapNet(5);
    EXPECT_EQ(Error().Selected(), 5);
    PickOnError(other(shown[5]));
    EXPECT_EQ(Road().GetDiagnosisInput(), shown);
    // The next tap takes the colour; picking another one leaves that sticker as it is.
    TapNet(6);
    EXPECT_EQ(at(6), other(shown[5]));
    PickOnError(other(other(shown[5])));
    EXPECT_EQ(at(6), other(shown[5]));
    EXPECT_EQ(at(5), shown[5]);
}

TEST_F(Mistakes, TryAgainKeepsTheStickersAndStartOverClearsThem) {
    OpenManual(3);
    std::string input = diagnosis_cases::turned(3, "R U F'");
    const std::string right = input;
    // A Front edge sticker of another colour painted over: the fix is on the Front face.
    const int sticker = 2 * 9 + 1;
    input[sticker] = input[sticker] == 'U' ? 'D' : 'U';
    Fill(input);
    ASSERT_TRUE(PressSolve());
    EXPECT_FALSE(ManualPanel().enableRayColor);
    const int face = Error().FaceToFix();
    EXPECT_EQ(face, static_cast<int>(cube::EFaceName::Front));
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kRecolor));
    harness->Step(2);  // the turn starts
    ASSERT_TRUE(harness->StepUntil(
        [&] { return !L().faces().Rotating() && L().CurrentState() == app::EState::Idle; }, 300));
    EXPECT_TRUE(ManualPanel().enableRayColor);
    EXPECT_EQ(Road().recognitionFace, face);
    EXPECT_EQ(Road().GetDiagnosisInput(), input);
    // The marks stay on the cube view while the user fixes it there.
    const auto marked = Error().CubeHighlight().Marked();
    EXPECT_EQ(std::set<platform::Node*>(marked.begin(), marked.end()),
              ViewStickers(Error().MarkedOnNet(), 3));
    // Fixed on the manual screen, solved.
    ManualPanel().shadeColor = std::string(1, right[sticker]);
    ManualPanel().ColourSticker(1);
    EXPECT_EQ(Road().GetDiagnosisInput(), right);
    EXPECT_FALSE(ErrorNode().active_self());
    EXPECT_EQ(L().CurrentState(), app::EState::Idle);
    EXPECT_FALSE(PressSolve());
    EXPECT_TRUE(PlaybackShows());

    // Start over is the other answer: a fresh cube on the first face.
    OpenManual(3);
    Fill(input);
    ASSERT_TRUE(PressSolve());
    EXPECT_TRUE(platform::click_by_name(ErrorNode(), ui::ErrorProButton::kStartOver));
    harness->Step(10);
    EXPECT_TRUE(ManualPanel().enableRayColor);
    EXPECT_EQ(Road().recognitionFace, 0);
    EXPECT_EQ(Road().GetDiagnosisInput(), std::string(54, '.'));
    EXPECT_TRUE(Error().CubeHighlight().Marked().empty());
}

TEST_F(Mistakes, ManualScreenUndoesRedoesAndTakesTheKeyboard) {
    OpenManual(3);
    ui::PanelManual& manual = ManualPanel();
    const int first = ui::PanelManual::FirstSticker(cube::EFaceName::Up, 3);
    auto tap = [&](int number) {
        platform::Node* sticker = L().faces().CubeViewNode()->find(std::to_string(number));
        ASSERT_NE(sticker, nullptr);
        auto* camera = L().views().uiCamera->get_component<platform::SceneCamera>();
        platform::Input& input = harness->runtime().input();
        const glm::vec3 at =
            camera->world_to_screen_point(sticker->world_position(), input.screen_size());
        input.pointer_down({at.x, at.y});
        input.pointer_up({at.x, at.y});
        harness->Step(2);
    };
    auto pick = [&](char letter) {
        Manual().find(ToggleOf(letter))->get_component<platform::Toggle>()->click();
    };
    auto up = [&]() { return L().faces().EnteredFace(cube::EFaceName::Up)->ToString(); };
    pick('R');
    tap(first);
    pick('B');
    tap(first + 1);
    tap(first);
    EXPECT_EQ(up().substr(0, 3), "BBA");
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(up().substr(0, 3), "RBA");
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(up().substr(0, 3), "RAA") << "sticker 2 is not coloured again";
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kRedo));
    EXPECT_EQ(up().substr(0, 2), "RB");
    // Keys: 4 picks yellow, Tab Tab then Right focuses the third sticker, Enter colours it.
    platform::Input& keys = harness->runtime().input();
    keys.key_down(platform::Key::Digit4);
    keys.key_down(platform::Key::Tab);
    keys.key_down(platform::Key::Tab);
    keys.key_down(platform::Key::Right);
    harness->Step();
    EXPECT_EQ(manual.shadeColor, "D");
    EXPECT_EQ(manual.Focus(), 2);
    auto* view = L().faces().CubeViewNode()->get_component<view::CubeView>();
    ASSERT_EQ(manual.FocusMark().Marked().size(), 1u);
    EXPECT_EQ(manual.FocusMark().Marked()[0], view->cubletDict[cube::EFaceName::Up][2].get());
    keys.key_down(platform::Key::Enter);
    harness->Step();
    EXPECT_EQ(up().substr(0, 3), "RBD");
    keys.key_down(platform::Key::Z, {true, false, false});
    harness->Step();
    EXPECT_EQ(up().substr(0, 3), "RBA");
    keys.key_down(platform::Key::Z, {true, true, false});
    harness->Step();
    EXPECT_EQ(up().substr(0, 3), "RBD");
    // Clear takes every sticker off at once; one undo brings them all back.
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ManualButton::kClear));
    harness->Step(2);
    EXPECT_EQ(up(), "AAAAAAAAA");
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kUndo));
    EXPECT_EQ(up().substr(0, 4), "RBDA");
    EXPECT_TRUE(platform::click_by_name(Manual(), ui::ErrorProButton::kRedo));
    EXPECT_EQ(up(), "AAAAAAAAA");
}

// Whatever the screens can produce: one colour everywhere, blank stickers, a few stickers
// coloured, a real cube held any way, gets a diagnosis or a solution, never a "solved" for
// an impossible cube.
TEST_F(Mistakes, EveryStickerCombinationGetsADiagnosisOrASolution) {
    struct Entry {
        const char* name;
        int n;
        std::string input;
        bool solves;
    };
    std::string some(54, '.');
    some.replace(0, 9, "UUUUUUUUU");
    const std::vector<Entry> entries = {
        {"all white 3", 3, std::string(54, 'U'), false},
        {"all green 2", 2, std::string(24, 'F'), false},
        {"all blue 4", 4, std::string(96, 'B'), false},
        {"all blank 3", 3, std::string(54, '.'), false},
        {"all blank 2", 2, std::string(24, '.'), false},
        {"one face entered", 3, some, false},
        {"a turned cube", 3, diagnosis_cases::turned(3, "R U F' D2"), true},
        {"a turned cube 2", 2, diagnosis_cases::turned(2, "R U' F"), true},
    };
    int manyFaults = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        OpenManual(e.n);
        Fill(e.input);
        const bool error = PressSolve();
        if (e.solves) {
            EXPECT_FALSE(error);
            EXPECT_TRUE(PlaybackShows());
        } else {
            ASSERT_TRUE(error);
            EXPECT_FALSE(Error().Diagnosis().valid);
            // The first few faults, the rest counted.
            int faults = 0;
            for (const auto& m : app::DiagnosisMessages(Error().Diagnosis()))
                faults += m.id != app::TextId::kOfferStickerChange;
            const std::string body = Body();
            const auto lines = std::count(body.begin(), body.end(), '\n') + 1;
            if (faults > ui::PanelErrorPro::kShownMessages) {
                ++manyFaults;
                EXPECT_EQ(lines, ui::PanelErrorPro::kShownMessages + 1) << body;
                EXPECT_NE(body.find("and " + std::to_string(faults - 3) + " more."),
                          std::string::npos)
                    << body;
            } else {
                EXPECT_EQ(lines, faults) << body;
            }
            EXPECT_FALSE(Error().MarkedOnNet().empty());
            EXPECT_FALSE(L().screens().ScreenNode(app::ScreenId::Solve)->active_self());
        }
        harness.reset();
    }
    EXPECT_GT(manyFaults, 0);
}

}  // namespace
