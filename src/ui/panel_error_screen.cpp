/*
 * Runs the screen shown after a failed solve, where the entered cube can be repaired in place.
 * Show copies the road's stickers to the net, diagnoses them and fills messages, counts, marks and
 * the cube view from diagnosis_ and messages_. Edits by tap, key, undo or offered fix meet in
 * SetSticker, which writes to the road, repaints that sticker and calls Refresh for a new
 * diagnosis. Stickers are handled by solve input index, which SolveRoad::PlaceOfInput turns into a
 * face and a stored index. Answers leave through Answered, which passes the choice and a face to
 * the callback given to Show.
 */
#include "ui/panel_error_screen.h"

#include <algorithm>
#include <cstdlib>

#include "app/core/composite_format.h"
#include "app/launcher/i_cube_view.h"
#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/layout.h"
#include "platform/runtime.h"
#include "platform/scene_camera.h"
#include "ui/colour_letters.h"
#include "ui/colour_palette.h"
#include "ui/edit_keys.h"
#include "ui/reading_certainty.h"
#include "ui/solve_request.h"
#include "ui/ui_kit.h"
#include "view/cube_view.h"

namespace ui {
namespace {

using platform::Node;

// Each entry holds the toggle's node name at [0] and its colour letter at [1].
constexpr auto& kPalette = kColourPalette;

}  // namespace

// Face numbers are EFaceName values. Front is the default case, so an unexpected number also
// returns fImages.
std::vector<platform::NodeRef>& PanelErrorPro::ImagesOf(int face) {
    switch (face) {
        case 0:
            return uImages;
        case 1:
            return rImages;
        case 2:
            return dImages;
        case 3:
            return bImages;
        case 4:
            return lImages;
        default:
            return fImages;
    }
}

// On a 2x2 a count of 4 is plain, while 3 or 5 comes out large and red.
std::string PanelErrorPro::CountText(int count, int n) {
    if (count == n * n) return std::to_string(count);
    return "<size=72><color=red>" + std::to_string(count) + "</color></size>";
}

void PanelErrorPro::Show(bool manual, Answer answer) {
    app::ReportUsage("solve_error_screen", manual ? "manual" : "scan");
    node().set_active(true);
    node().set_as_last_sibling();
    action_ = std::move(answer);
    manual_ = manual;
    app::ICubeView* solver = faces().cubeView();
    // Without a cube view the order falls back to 3. Everything below that sizes the net or walks
    // its stickers reads n_, so it is set first.
    n_ = solver ? solver->order() : 3;
    selected_ = -1;
    history_.Clear();
    // Drops the brush left from the last time, so that a first tap only selects a sticker.
    PickColour("");
    FillTexts();
    // Comes before ShowNet, whose cell size uses the netScale_ set here. Forced, because a screen
    // opened again in an unchanged window still has to be laid out for the new n_.
    ApplyLayout(true);
    SetShown(node(), ErrorProButton::kRescan, !manual);
    SetShown(node(), ErrorProButton::kRescanFace, !manual);
    SetShown(node(), ErrorProButton::kRecolor, manual);
    SetShown(node(), ErrorProButton::kCamera, manual);
    ShowNet();
    diagnosis_ = Diagnose();
    // The messages are built even when the diagnosis finds the cube valid, since a solve has just
    // failed; ShowMessages recognises that case by the title being the only message. Refresh
    // differs here and clears them for a valid cube.
    messages_ = app::DiagnosisMessages(diagnosis_);
    // The sticker of the offered fix is the one being edited.
    if (diagnosis_.fix) selected_ = diagnosis_.fix->sticker;
    ShowMessages();
    ShowCounts();
    MarkStickers();
    ShowCube();
    ShowEditButtons(Part(node(), ErrorProButton::kUndo), Part(node(), ErrorProButton::kRedo),
                    history_);
    PlayClip(node(), "AnimFadeIn");
}

// The screen camera counts only when it draws meshes; otherwise the cube is taken to be drawn by
// the scene's "Main Camera" node, which may be absent.
platform::Node* PanelErrorPro::CubeCamera() {
    Node* screenCamera = manual().ScreenCamera();
    auto* view = screenCamera ? screenCamera->get_component<platform::SceneCamera>() : nullptr;
    if (view && view->draws_meshes) return screenCamera;
    return runtime().scene().find("Main Camera");
}

void PanelErrorPro::ShowCube() {
    // An earlier placement is undone before anything else, so this also happens when the method
    // stops below for want of a view or a camera.
    showcase_.PutBack();
    Node* viewNode = faces().CubeViewNode();
    auto* cubeView = viewNode ? viewNode->get_component<view::CubeView>() : nullptr;
    Node* camera = CubeCamera();
    if (!cubeView || !camera) return;
    std::vector<int> named = diagnosis_.stickers();
    // The sticker of the offered fix goes to the front, because only the first one named decides
    // how the cube is turned. FaceToFix uses the same order, so the face shown and the face passed
    // to the callback agree.
    if (diagnosis_.fix) named.insert(named.begin(), diagnosis_.fix->sticker);
    const Node* facing = nullptr;
    // With no sticker named, or a place the cube view does not hold, facing stays null.
    if (!named.empty()) {
        const auto place = app::SolveRoad::PlaceOfInput(named.front(), n_);
        auto it = cubeView->cubletDict.find(place.face);
        if (it != cubeView->cubletDict.end() && place.index >= 0 &&
            place.index < static_cast<int>(it->second.size()))
            facing = it->second[static_cast<size_t>(place.index)].get();
    }
    showcase_.Place(*viewNode, cubeView->cubletDict, Part(node(), kCubeWindow), *camera, facing,
                    runtime().input().screen_size());
}

void PanelErrorPro::ShowNet() {
    const float cell = NetCell();
    for (int f = 0; f < 6; ++f) {
        Node& face = Part(node(), "Face" + std::to_string(f));
        if (auto* grid = face.get_component<platform::GridLayout>()) {
            grid->cell_size = {cell, cell};
            grid->columns = n_;
        }
        auto& images = ImagesOf(f);
        images.clear();
        for (int i = 0; i < 16; ++i) {
            // Names step by 16 for each face whatever the order, so they stay fixed while n_
            // changes: index 5 of face 2 is "Sticker37". OnClick splits the number the same way.
            Node& sticker = Part(face, ErrorProButton::kSticker + std::to_string(f * 16 + i));
            sticker.set_active(i < n_ * n_);
            images.push_back(sticker.ref());
        }
        auto it = faces().Road().solveData.find(static_cast<cube::EFaceName>(f));
        for (int i = 0; i < n_ * n_; ++i) {
            // Stays empty when the road has no such face or fewer cubies than n_ * n_, and is then
            // painted as a blank.
            std::string letter;
            if (it != faces().Road().solveData.end() &&
                i < static_cast<int>(it->second.cubies.size()))
                letter = it->second.cubies[static_cast<size_t>(i)].color;
            PaintSticker(images[static_cast<size_t>(i)].get(), letter,
                         preferences().ColourLetters(), app::GetColor(letter), 28);
        }
    }
    PaintPalette(node(), preferences().ColourLetters(), 40);
    for (const char* letter : kCountLetters)
        PaintSticker(node().find(std::string("Swatch") + letter), letter,
                     preferences().ColourLetters(), app::GetColor(letter), 30);
}

void PanelErrorPro::ShowCounts() {
    const std::map<std::string, int> counts = faces().Road().GetSolveCount();
    // Stays true only if all six letters occur exactly n_ * n_ times. Ten U and eight F on a 3x3
    // make it false, and so does a letter missing from the map, which counts as 0.
    bool exact = true;
    for (const char* letter : kCountLetters) {
        auto it = counts.find(letter);
        const int count = it == counts.end() ? 0 : it->second;
        exact = exact && count == n_ * n_;
        if (platform::Text* t = TextOf(&Part(node(), std::string("Count") + letter)))
            t->text = CountText(count, n_);
    }
    // Under the counts: what a red count means, or how to edit when there is none.
    if (platform::Text* t = TextOf(&Part(node(), "CountNote")))
        t->text = Text(exact ? app::TextId::kErrorNetHint : app::TextId::kErrorCountHint);
}

// A text id wins over the literal.
std::string PanelErrorPro::Colour(const app::TextArg& arg) const {
    return arg.text_id ? Text(*arg.text_id) : arg.literal;
}

// Splits messages_ in two: the faults go to the body, and the offer to change stickers goes to the
// "Fix" row.
void PanelErrorPro::ShowMessages() {
    auto text = [this](app::TextId id) { return Text(id); };
    std::string body;
    int shown = 0, faults = 0;
    for (const app::DiagnosisMessage& m : messages_) {
        if (app::OffersFix(m)) continue;
        // Counting goes on after the limit is reached, so five faults show three lines and a last
        // one that speaks of 2 more.
        ++faults;
        if (shown == kShownMessages) continue;
        body += (body.empty() ? "" : "\n") + app::FormatMessage(m, text);
        ++shown;
    }
    if (faults > shown)
        body += "\n" + app::FormatComposite(Text(app::TextId::kMoreFaults),
                                            {std::to_string(faults - shown)});
    // Only the solver refused: a cube solved already says so (blank stickers are named
    // before, so this is a cube with every sticker coloured).
    const bool onlyRefused =
        messages_.size() == 1 && messages_.front().id == app::TextId::kDiagnosisTitle;
    const bool alreadySolved =
        onlyRefused && faces().Road().last_status() == cube::SolveStatus::AlreadySolved;
    if (alreadySolved) body = Text(app::TextId::kAlreadySolved);
    // Reached after an edit has cleared the messages: the body then explains how to edit instead
    // of staying blank.
    if (body.empty()) body = Text(app::TextId::kErrorNetHint);
    if (platform::Text* t = TextOf(&Part(node(), "Body"))) t->text = body;
    // A solved cube is no failure: its title says so, without the alarm colour.
    if (platform::Text* t = TextOf(&Part(node(), "Title"))) {
        t->text = Text(alreadySolved ? app::TextId::kAlreadySolvedTitle
                       : manual_     ? app::TextId::kManualUnsolvable
                                     : app::TextId::kScanUnsolvable);
        t->color = alreadySolved ? look::kWhite : kAlarm;
    }

    // The offer is read from the end of messages_, so both are needed: a fix or swap in the
    // diagnosis and a last message that offers it. Once Refresh has emptied the list for a valid
    // cube, the row disappears.
    const bool fix = (diagnosis_.fix || diagnosis_.swap) && !messages_.empty() &&
                     app::OffersFix(messages_.back());
    SetShown(node(), "Fix", fix);
    if (fix)
        if (platform::Text* t = TextOf(&Part(node(), "FixText")))
            t->text = app::FormatMessage(messages_.back(), text);
}

// Reads the "Mark" nodes themselves rather than diagnosis_, so the result is what the net really
// shows.
std::vector<int> PanelErrorPro::MarkedOnNet() {
    std::vector<int> marked;
    for (int i = 0; i < 6 * n_ * n_; ++i) {
        const Node* sticker = StickerNode(i);
        const Node* mark = sticker ? sticker->find_child("Mark") : nullptr;
        if (mark && mark->active_self()) marked.push_back(i);
    }
    return marked;
}

// The reverse of PlaceOfInput, found by trying each index, at most 96 for a 4x4. A stored index
// the order does not have, such as 9 on a 3x3, gives -1.
int PanelErrorPro::InputIndexOf(int face, int index, int n) {
    for (int i = 0; i < 6 * n * n; ++i) {
        const auto place = app::SolveRoad::PlaceOfInput(i, n);
        if (static_cast<int>(place.face) == face && place.index == index) return i;
    }
    return -1;
}

// Goes from input order to the stored order used in the node names. Returns null when the index
// has no place on the net, so callers have to test it.
Node* PanelErrorPro::StickerNode(int inputIndex) {
    const auto place = app::SolveRoad::PlaceOfInput(inputIndex, n_);
    if (place.index < 0) return nullptr;
    const int face = static_cast<int>(place.face);
    return node().find(ErrorProButton::kSticker + std::to_string(face * 16 + place.index));
}

// Sets both frames on each sticker, on or off, so marks from an earlier diagnosis or selection go
// away without a separate clearing step.
void PanelErrorPro::MarkStickers() {
    std::vector<int> named = diagnosis_.stickers();
    if (diagnosis_.fix) named.push_back(diagnosis_.fix->sticker);
    for (int i = 0; i < 6 * n_ * n_; ++i)
        if (Node* sticker = StickerNode(i)) {
            SetShown(*sticker, "Mark", std::find(named.begin(), named.end(), i) != named.end());
            SetShown(*sticker, "Selected", i == selected_);
        }
    // The same stickers pulse on the cube view.
    std::vector<vision::resolve::StickerChange> changes;
    for (int i : named) {
        const auto place = app::SolveRoad::PlaceOfInput(i, n_);
        changes.push_back({place.face, place.index, "", ""});
    }
    Node* viewNode = faces().CubeViewNode();
    auto* cubeView = viewNode ? viewNode->get_component<view::CubeView>() : nullptr;
    // With nothing left to mark, the pulse of the last diagnosis has to be stopped, or it would go
    // on over a repaired cube.
    if (cubeView && !changes.empty())
        highlight_.Start(cubeView->cubletDict, changes, runtime().routines(), viewNode->ref());
    else
        highlight_.Stop();
}

cube::Diagnosis PanelErrorPro::Diagnose() const {
    // A scanned cube marks the turned piece the camera was least sure of.
    const cube::ReadingCertainty certainty =
        manual_ ? cube::ReadingCertainty{} : StickerCertainty(faces().Road().solveData, n_);
    return cube::diagnose(faces().Road().GetDiagnosisInput(), n_, certainty);
}

// Follows a change of one sticker that SetSticker has already painted, so the net is not drawn
// again. The cube view keeps its position too; only its highlight is renewed.
void PanelErrorPro::Refresh() {
    ShowEditButtons(Part(node(), ErrorProButton::kUndo), Part(node(), ErrorProButton::kRedo),
                    history_);
    diagnosis_ = Diagnose();
    messages_ = diagnosis_.valid ? std::vector<app::DiagnosisMessage>{}
                                 : app::DiagnosisMessages(diagnosis_);
    ShowMessages();
    ShowCounts();
    MarkStickers();
}

int PanelErrorPro::FaceToFix() const {
    std::vector<int> named = diagnosis_.stickers();
    if (diagnosis_.fix) named.insert(named.begin(), diagnosis_.fix->sticker);
    // With nothing named the callback still needs a face, so Up stands in.
    if (named.empty()) return static_cast<int>(cube::EFaceName::Up);
    return static_cast<int>(app::SolveRoad::PlaceOfInput(named.front(), n_).face);
}

void PanelErrorPro::SelectSticker(int inputIndex) {
    // Callers may pass an index that came from a failed search; the old selection then stays.
    if (inputIndex < 0 || inputIndex >= 6 * n_ * n_) return;
    selected_ = inputIndex;
    MarkStickers();
}

// Sets the toggles and their checkmarks to match the letter. A letter that is not on the palette,
// as Show passes, switches them all off.
void PanelErrorPro::PickColour(const std::string& letter) {
    shade_ = letter;
    for (const auto& entry : kPalette)
        if (auto* t = Part(node(), entry[0]).get_component<platform::Toggle>()) {
            const bool on = letter == entry[1];
            t->set_is_on(on, false);
            SetShown(t->node(), "Checkmark", on);
        }
}

void PanelErrorPro::SetSticker(int inputIndex, const std::string& letter, bool record,
                               bool joinLast) {
    const auto place = app::SolveRoad::PlaceOfInput(inputIndex, n_);
    auto it = faces().Road().solveData.find(place.face);
    if (it == faces().Road().solveData.end() || place.index < 0 ||
        place.index >= static_cast<int>(it->second.cubies.size()))
        return;
    // Read before SetInputSticker overwrites it, since undo needs the old letter.
    const std::string before = it->second.cubies[static_cast<size_t>(place.index)].color;
    // When the road refuses the change, history and net stay as they were.
    if (!faces().SetInputSticker(inputIndex, letter)) return;
    if (record) history_.Record(inputIndex, before, letter, joinLast);
    PaintSticker(StickerNode(inputIndex), letter, preferences().ColourLetters(),
                 app::GetColor(letter), 28);
    // Last, because it reads both the road's new sticker and the history that decides the undo and
    // redo buttons.
    Refresh();
}

void PanelErrorPro::PaintSelected() {
    if (selected_ < 0 || shade_.empty()) return;
    SetSticker(selected_, shade_, true);
}

void PanelErrorPro::Undo() {
    // Changes are replayed with record off; otherwise undoing would itself become a new step. One
    // step can hold several stickers, as an accepted swap does.
    for (const auto& change : history_.Undo()) SetSticker(change.sticker, change.before, false);
}

void PanelErrorPro::Redo() {
    for (const auto& change : history_.Redo()) SetSticker(change.sticker, change.after, false);
}

// Only starts the fade. The selection and the cube's placement are cleared in on_disable.
void PanelErrorPro::Hide() {
    PlayClip(node(), "AnimFadeOut");
}

void PanelErrorPro::on_disable() {
    showcase_.PutBack();
    selected_ = -1;
    // A solve still marked as running must not answer for a screen that has been put away.
    solving_ = false;
}

// The single way out for all answers. The callback is moved out first, so a second answer calls
// nothing.
void PanelErrorPro::Answered(ErrorAnswer answer) {
    Answer call = std::move(action_);
    action_ = nullptr;
    const int face = FaceToFix();
    // Going back to fix keeps the marks on the cube view; every other answer drops them.
    if (answer != ErrorAnswer::TryAgain) highlight_.Stop();
    showcase_.PutBack();
    Hide();
    // Called last, with this screen already cleaned up, because the callback may open it again
    // through Show and set a new action_.
    if (call) call(answer, face);
}

void PanelErrorPro::SolveAgain() {
    app::ReportUsage("solve_request", app::ScreenName(app::ScreenId::ErrorPro));
    const app::SolveOrigin origin = manual_ ? app::SolveOrigin::Manual : app::SolveOrigin::Scan;
    // Hidden while the solve runs, so it cannot be asked for twice; each way the request can end
    // shows it again.
    SetShown(node(), ErrorProButton::kSolveAgain, false);
    // Set before the request, so a callback that runs inside RequestSolve can clear it and the
    // CheckSolved below then does nothing.
    solving_ = true;
    RequestSolve(
        {faces(), runtime(), nullptr, texts()}, node(), origin,
        [this](bool ok) {
            solving_ = false;
            SetShown(node(), ErrorProButton::kSolveAgain, true);
            if (ok) {
                Answered(ErrorAnswer::Solved);
                return;
            }
            // A failed solve is shown as in Show, with the messages kept even for a valid
            // diagnosis, but the history, brush and selection stay for further editing.
            diagnosis_ = Diagnose();
            messages_ = app::DiagnosisMessages(diagnosis_);
            ShowNet();
            ShowMessages();
            ShowCounts();
            MarkStickers();
            ShowCube();
            runtime().services().play_sound(platform::Sound::Error);
        },
        [this] {  // the search stopped: the net as it was
            solving_ = false;
            SetShown(node(), ErrorProButton::kSolveAgain, true);
        });
    // Catches a solve that has already gone through, without waiting for the next update.
    CheckSolved();
}

void PanelErrorPro::CheckSolved() {
    // The road reports only failures; a solve that went through clears its message.
    if (!solving_ || faces().Road().last_failed()) return;
    // Cleared before answering, because update calls this method too and Solved must go out only
    // once.
    solving_ = false;
    SetShown(node(), ErrorProButton::kSolveAgain, true);
    Answered(ErrorAnswer::Solved);
}

void PanelErrorPro::OnClick(const std::string& btn) {
    if (btn == ErrorProButton::kRescan || btn == ErrorProButton::kRecolor) {
        Answered(ErrorAnswer::TryAgain);
    } else if (btn == ErrorProButton::kRescanFace) {
        Answered(ErrorAnswer::RescanFace);
    } else if (btn == ErrorProButton::kStartOver) {
        Answered(ErrorAnswer::StartOver);
    } else if (btn == ErrorProButton::kCamera) {
        Answered(ErrorAnswer::Camera);
    } else if (btn == ErrorProButton::kSolveAgain) {
        SolveAgain();
    } else if (btn == ErrorProButton::kUndo) {
        Undo();
    } else if (btn == ErrorProButton::kRedo) {
        Redo();
    } else if (btn == ErrorProButton::kAcceptFix) {
        // A single fix goes before a swap when the diagnosis has both.
        if (diagnosis_.fix) {
            app::ReportUsage("fix_accepted");
            selected_ = diagnosis_.fix->sticker;
            SetSticker(diagnosis_.fix->sticker, std::string(1, diagnosis_.fix->colour), true);
        } else if (diagnosis_.swap) {
            app::ReportUsage("swap_accepted");
            // One step of the history: a single undo puts both pieces back.
            const std::vector<cube::StickerFix> changes = diagnosis_.swap->changes;
            // The first change opens a history step and the later ones join it. The loop runs over
            // a copy because SetSticker ends in Refresh, which replaces diagnosis_ and with it the
            // swap's own list.
            for (size_t i = 0; i < changes.size(); ++i)
                SetSticker(changes[i].sticker, std::string(1, changes[i].colour), true, i > 0);
        }
    } else if (btn.rfind(ErrorProButton::kSticker, 0) == 0) {
        // The number after the prefix holds face and index: "Sticker37" gives 37, so face 2 and
        // index 5, which then become an input index.
        const int k = std::atoi(btn.c_str() + std::string(ErrorProButton::kSticker).size());
        const int input = InputIndexOf(k / 16, k % 16, n_);
        if (input < 0) return;
        SelectSticker(input);
        // Paints only if a brush is picked; without one the tap just moves the selection.
        PaintSelected();
    }
}

void PanelErrorPro::OnToggleValue(platform::Toggle& tog) {
    for (const auto& entry : kPalette)
        if (tog.node().name() == entry[0]) {
            // A colour picked only becomes the brush: the next sticker tapped (or Enter on the
            // focused one) takes it, as on the manual screen and the check grid.
            if (tog.is_on()) {
                shade_ = entry[1];
            } else if (shade_ == entry[1]) {
                // Only the toggle of the current brush may clear it. If another colour was picked
                // first and the old toggle reports off afterwards, the new brush stays.
                shade_.clear();
            }
        }
}

void PanelErrorPro::update(const platform::FrameTime&) {
    ApplyLayout(false);
    CheckSolved();
}

float PanelErrorPro::NetCell() const {
    // Base sizes for orders 2, 3 and 4 at scale 1; at scale 1.6 a 3x3 sticker is 126.4 wide.
    return (n_ == 2 ? 120.0f : n_ == 3 ? 79.0f : 58.0f) * netScale_;
}

void PanelErrorPro::ApplyLayout(bool force) {
    const platform::Rect canvas = platform::Canvas::rect_for(runtime().input().screen_size());
    // Called from update, so work is done only when the layout reports a change or Show forces it.
    if (!layout.Apply(canvas, force)) return;
    // The net on the stage, as large as it has room for; in portrait as built.
    const platform::Rect stage = StageRect(canvas);
    // The stage's width less a margin of 160 decides: 1360 wide gives 1.2, anything under 1160
    // stays at 1, and from 1760 on it is 1.6.
    netScale_ = layout.Landscape()
                    ? std::clamp(std::min((stage.size.x - 160) / 1000, 1600.0f / 750), 1.0f, 1.6f)
                    : 1.0f;
    // Centres the net in landscape. A canvas 1440 high at scale 1.2 gives (1440 - 900) / 2 = 270,
    // and the cube window then rises 210 above the net, within its limit of 300.
    const float top = layout.Landscape() ? (canvas.size.y - 750 * netScale_) / 2 : 470.0f;
    // On a wide stage the cube window also takes the free space above the net, up to a square.
    const float rise = layout.Landscape() ? std::clamp(top - 60, 0.0f, 250 * netScale_) : 0.0f;
    PlaceErrorNet(node(), canvas, layout.Landscape() ? stage.center().x : canvas.center().x, top,
                  netScale_, rise);
    // The scale may have changed without a ShowNet to follow, so the cells are sized again here.
    for (int f = 0; f < 6; ++f)
        if (auto* grid =
                Part(node(), "Face" + std::to_string(f)).get_component<platform::GridLayout>())
            grid->cell_size = glm::vec2(NetCell());
    // Skipped when forced: Show lays out before it has the new diagnosis, and calls ShowCube
    // itself once it does.
    if (node().active_in_scene() && !force) ShowCube();  // the window moved
}

// The first taker wins: the note, then the two Enter chords, then the editor's keys, then the base
// screen. A chord returns what PressShown gives even if its button is hidden, so it does not fall
// through and paint the selected sticker.
bool PanelErrorPro::OnKey(const platform::KeyEvent& key) {
    if (OptimalNoteTakesKey(node(), key)) return true;
    // Shift+Enter solves again, Ctrl+Enter takes the offered change (ui/tooltips.h shows both).
    if (key.key == platform::Key::Enter && !key.repeat && !key.mods.alt &&
        key.mods.shift != key.mods.ctrl)
        return PressShown(key.mods.shift ? ErrorProButton::kSolveAgain
                                         : ErrorProButton::kAcceptFix);
    const EditKey edit = ReadEditKey(key);
    return ApplyEditKey(edit, {[this] { Undo(); }, [this] { Redo(); },
                               [this](int colour) { PickColour(kPalette[colour][1]); },
                               [this](const EditKey& move) { MoveSelection(move); },
                               [this] { PaintSelected(); }}) ||
           Screen::OnKey(key);
}

void PanelErrorPro::MoveSelection(const EditKey& move) {
    // Tab walks the whole net in solve input order; arrows stay on the face of the selected
    // sticker and go where they point on the net, among the stickers as laid out.
    const int nn = n_ * n_;
    if (move.step != 0) {
        const int all = 6 * nn;
        // C++ keeps the sign in %, hence the second step: on a 3x3, going back from 0 gives (-1 +
        // 54) % 54 = 53. With nothing selected, either direction starts at 0.
        SelectSticker(selected_ < 0 ? 0 : ((selected_ + move.step) % all + all) % all);
        return;
    }
    // Input indexes run in blocks of n_ * n_ for each face. On a 3x3, sticker 23 has base 18 and
    // place 5; with nothing selected the first block is used, with -1 as the place.
    const int base = selected_ < 0 ? 0 : selected_ / nn * nn;
    const int inFace = selected_ < 0 ? -1 : selected_ % nn;
    std::vector<const Node*> stickers;
    for (int i = 0; i < nn; ++i) stickers.push_back(StickerNode(base + i));
    const auto at = WidgetsOnScreen(stickers, n_, runtime().input().screen_size());
    // The move gives a place within the list built above, so base turns it back into an input
    // index.
    SelectSticker(base + MoveFocusOnScreen(inFace, move, at));
}

}  // namespace ui
