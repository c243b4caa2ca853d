#pragma once
// The error screen after a failed solve: what is wrong (the diagnosis messages, its stickers
// marked on a net of the six faces and on the cube view), the count of every colour, and the
// net as an editor: tap a sticker, pick a colour, undo, redo, take the offered fix, solve
// again. The answers: back to the face that needs attention with every sticker kept, rescan
// that face (scan road), start over, or use the camera (manual road).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/solve/diagnosis_messages.h"
#include "cube/diagnosis.h"
#include "ui/colour_history.h"
#include "ui/cube_showcase.h"
#include "ui/edit_keys.h"
#include "ui/landscape_layout.h"
#include "ui/screen.h"
#include "ui/screen_parts.h"
#include "ui/sticker_highlight.h"

namespace ui {

// The buttons and toggles of this screen by node name, shared by its builder and OnClick.
struct ErrorProButton {
    static constexpr const char* kAcceptFix = "Button_AcceptFix";
    static constexpr const char* kCamera = "Button_Camera";
    static constexpr const char* kRecolor = "Button_Recolor";  // manual road: try again
    static constexpr const char* kRedo = "Button_Redo";
    static constexpr const char* kRescan = "Button_Rescan";  // scan road: try again
    static constexpr const char* kRescanFace = "Button_RescanFace";
    static constexpr const char* kSolveAgain = "Button_SolveAgain";
    static constexpr const char* kStartOver = "Button_StartOver";
    // + face * 16 + index in the face's stored order, under "Face" + face
    static constexpr const char* kSticker = "Sticker";
    static constexpr const char* kUndo = "Button_Undo";
};

// What the user chose on the error screen.
enum class ErrorAnswer {
    TryAgain,    // back to the check grid / manual screen, stickers kept, on `face`
    RescanFace,  // scan road: scan `face` again, the other faces kept
    StartOver,   // every sticker cleared
    Camera,      // manual road: over to the scan screen
    Solved,      // solved again from the error screen; the playback shows
};

class PanelErrorPro : public platform::Component,
                      public Screen,
                      private UsesFaces,
                      private UsesManual,
                      private UsesPreferences,
                      private UsesSettingsPage {
  public:
    PanelErrorPro(app::FaceEntry& faces, app::ManualEntry& manual,
                  const app::Preferences& preferences, app::SystemSettingsPage& services,
                  const app::TextSource& texts, platform::Runtime& runtime)
        : Screen(texts, runtime),
          UsesFaces(faces),
          UsesManual(manual),
          UsesPreferences(preferences),
          UsesSettingsPage(services) {}

    // `face` is the face that needs attention (EFaceName value).
    using Answer = std::function<void(ErrorAnswer answer, int face)>;
    // At most this many diagnosis messages show; the rest are counted in one line.
    static constexpr int kShownMessages = 3;
    // The colour counts from left to right, by letter.
    static constexpr const char* kCountLetters[6] = {"U", "L", "F", "R", "B", "D"};
    // The title's colour while the cube could not be solved.
    static constexpr glm::vec4 kAlarm{1, 0.45f, 0.45f, 1};
    // The window beside the net the cube view is shown in, turned to a marked sticker.
    static constexpr const char* kCubeWindow = "CubeWindow";

    std::vector<platform::NodeRef> uImages, lImages, fImages, rImages, bImages, dImages;
    // Wide windows: the net with the cube window on the stage, the messages, counts, palette
    // and buttons in the column.
    LandscapeLayout layout;

    void Show(bool manual, Answer answer);
    void Hide();
    void OnClick(const std::string& btn) override;
    void OnToggleValue(platform::Toggle& tog) override;
    void update(const platform::FrameTime& time) override;
    // The net's keys: colours, focus, Enter, undo and redo; Shift+Enter "Solve again" and
    // Ctrl+Enter "Change it" while shown; any other key is the screen's.
    bool OnKey(const platform::KeyEvent& key) override;
    void on_disable() override;

    // The label of a colour count: the plain number when it is n*n, else large and red.
    static std::string CountText(int count, int n);

    // The editor, by solve input index (see SolveRoad::PlaceOfInput).
    void SelectSticker(int inputIndex);
    int Selected() const { return selected_; }
    // The letter picked on the screen's palette ("" for none).
    const std::string& Shade() const { return shade_; }
    void PickColour(const std::string& letter);
    // Gives the selected sticker the picked colour (nothing without both).
    void PaintSelected();
    void Undo();
    void Redo();
    // The diagnosis shown, and the stickers marked on the net / on the cube view.
    const cube::Diagnosis& Diagnosis() const { return diagnosis_; }
    std::vector<int> MarkedOnNet();
    const StickerHighlight& CubeHighlight() const { return highlight_; }
    const CubeShowcase& Showcase() const { return showcase_; }
    // The camera that draws the cube view (the screen camera on the manual road), or null.
    platform::Node* CubeCamera();
    // The solve input index of sticker `index` (stored order) of `face`, or -1.
    static int InputIndexOf(int face, int index, int n);
    // The face that needs attention: the face of the first sticker named, else Up.
    int FaceToFix() const;

  private:
    void ApplyLayout(bool force);
    // The side of a net sticker, for the cube's order and the net's scale.
    float NetCell() const;
    // Tab or an arrow key on the net: the next sticker selected.
    void MoveSelection(const EditKey& move);
    std::vector<platform::NodeRef>& ImagesOf(int face);
    platform::Node* StickerNode(int inputIndex);
    // `joinLast`: the change is part of the history step recorded last.
    void SetSticker(int inputIndex, const std::string& letter, bool record, bool joinLast = false);
    // The stickers as they are now diagnosed, with the camera's certainty on the scan road.
    cube::Diagnosis Diagnose() const;
    // Diagnoses the stickers as they are now and shows it: messages, marks, counts, the fix.
    void Refresh();
    void ShowNet();
    void ShowCounts();
    void ShowMessages();
    void MarkStickers();
    // The cube view fitted into the window, the first marked sticker facing the viewer.
    void ShowCube();
    void Answered(ErrorAnswer answer);
    void SolveAgain();
    std::string Colour(const app::TextArg& arg) const;

    // Solved again: the road took the cube (a failure comes back through the callback).
    void CheckSolved();

    Answer action_;
    bool solving_ = false;
    bool manual_ = false;
    int n_ = 3;
    float netScale_ = 1;  // larger on a landscape stage
    int selected_ = -1;
    std::string shade_;
    ColourHistory history_;
    cube::Diagnosis diagnosis_;
    std::vector<app::DiagnosisMessage> messages_;
    StickerHighlight highlight_;
    CubeShowcase showcase_;
};

std::unique_ptr<platform::Node> BuildPanelErrorPro(const app::ScreenHost& host);
// Places the net `scale` times its built size, its middle `middle` canvas units from the left
// and its top `top` below the screen's top, with the cube window over its top-right cells
// (reaching `rise` above the net) and the backdrop around that window.
void PlaceErrorNet(platform::Node& root, const platform::Rect& canvas, float middle, float top,
                   float scale, float rise = 0);

}  // namespace ui
