/*
 * Builds the screen shown after a failed solve and fills it each time it opens. The builder
 * creates the nodes once, for the largest net, and names them; Show finds them again by those
 * names, so a name changed in one place must be changed in the other. Show sets the net to the
 * cube's order, colours it from the road's solveData, writes the colour counts and keeps the
 * caller's callback. A click on an answer button hides the screen and passes that callback one
 * bool.
 */
#include "ui/panel_error_pro.h"

#include "app/launcher/i_solver.h"
#include "app/launcher/usage.h"
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/layout.h"
#include "ui/ui_kit.h"

namespace ui {
namespace {

using platform::Node;

// Net positions (column, row) of the faces Up, Right, Down, Back, Left, Front; cells of 250.
constexpr glm::vec2 kNet[] = {{1, 0}, {2, 1}, {1, 2}, {3, 1}, {0, 1}, {1, 1}};
// Left to right order of the counts. The letters also end the "Swatch" and "Count" node names and
// are the keys looked up in the result of GetSolveCount.
constexpr const char* kCountLetters[] = {"U", "L", "F", "R", "B", "D"};

}  // namespace

std::unique_ptr<Node> BuildPanelErrorPro(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::ErrorPro));
    root->add_component<platform::RectTransform>().set_stretch();
    Picture(*root, {0.05f, 0.06f, 0.07f, 0.97f});
    PanelErrorPro& panel = root->add_component<PanelErrorPro>();
    panel.Attach(host);
    Node& title = Box(*root, "Title", anchor::kTop, {1000, 120}, {0, -130});
    Label(title, "", 54, {1, 0.45f, 0.45f, 1});
    Node& body = Box(*root, "Body", anchor::kTop, {1000, 200}, {0, -290});
    Label(body, "", 38);
    Node& asEntered = Box(*root, "AsEntered", anchor::kTop, {1000, 70}, {0, -430});
    Label(asEntered, "", 40);
    panel.RegisterText(asEntered, app::TextId::kCubeAsEntered);

    Node& net = Box(*root, "Net", anchor::kTop, {1000, 750}, {0, -850});
    for (int f = 0; f < 6; ++f) {
        // The half cell of 125 turns a cell's corner into its centre, and y is negative because
        // the net runs down from its top left. Front at {1, 1} lands at (375, -375); a face of 244
        // in a cell of 250 leaves a gap of 6.
        Node& face = Box(net, "Face" + std::to_string(f), anchor::kTopLeft, {244, 244},
                         {kNet[f].x * 250 + 125, -kNet[f].y * 250 - 125});
        auto& grid = face.add_component<platform::GridLayout>();
        grid.spacing = {4, 4};
        // Sixteen stickers are enough for a 4x4 face; Show hides those a smaller cube does not
        // need.
        for (int i = 0; i < 16; ++i) {
            platform::Button& b = MakeButton(face, "Sticker" + std::to_string(i), anchor::kTopLeft,
                                             {58, 58}, {0, 0}, "", look::kDisabled);
            b.interactable = false;
        }
    }
    Node& counts = Box(*root, "Counts", anchor::kBottom, {1000, 140}, {0, 560});
    for (int i = 0; i < 6; ++i) {
        // Each pair takes 166 units, with the count 75 to the right of its swatch: 55 and 130 for
        // the first, 221 and 296 for the second.
        Node& swatch = Box(counts, std::string("Swatch") + kCountLetters[i], {0, 0.5f}, {70, 70},
                           {55.0f + 166.0f * static_cast<float>(i), 0});
        Picture(swatch, app::GetColor(kCountLetters[i])).raycast_target = false;
        Node& label = Box(counts, std::string("Count") + kCountLetters[i], {0, 0.5f}, {90, 120},
                          {130.0f + 166.0f * static_cast<float>(i), 0});
        Label(label, "0", 44);
    }
    Node& note = Box(*root, "CountNote", anchor::kBottom, {1000, 80}, {0, 460});
    Label(note, "", 34);
    panel.RegisterText(note, app::TextId::kErrorCountHint);
    // This button overlaps the place of the two below. Show makes either this one or that pair
    // visible, depending on the road.
    platform::Button& rescan = MakeButton(*root, ErrorProButton::kRescan, anchor::kBottom,
                                          {600, 160}, {0, 250}, "", look::kAccent);
    panel.RegisterText(ChildPart(rescan.node(), "Label"), app::TextId::kTryAgain);
    platform::Button& recolor = MakeButton(*root, ErrorProButton::kRecolor, anchor::kBottom,
                                           {440, 160}, {-250, 250}, "", look::kAccent);
    panel.RegisterText(ChildPart(recolor.node(), "Label"), app::TextId::kTryAgain);
    platform::Button& camera = MakeButton(*root, ErrorProButton::kCamera, anchor::kBottom,
                                          {440, 160}, {250, 250}, "", look::kDisabled);
    panel.RegisterText(ChildPart(camera.node(), "Label"), app::TextId::kUseCamera);

    AddShopClips(*root, 0.97f);
    panel.Bind(*root);
    return root;
}

// The face numbers follow the order of kNet. Front is the default case, so a number outside 0 to 5
// also ends up in fImages.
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

// On a 3x3 a count of 9 gives plain "9", while 10 comes wrapped in rich text tags, larger than the
// label's own size of 44.
std::string PanelErrorPro::CountText(int count, int n) {
    if (count == n * n) return std::to_string(count);
    return "<size=72><color=red>" + std::to_string(count) + "</color></size>";
}

void PanelErrorPro::Show(bool manual, std::function<void(bool)> answer) {
    app::ReportUsage("solve_error_screen", manual ? "manual" : "scan");
    node().set_active(true);
    node().set_as_last_sibling();
    action = std::move(answer);
    FillTexts();
    // Title and body depend on the road, so they have no registered text id and are written here
    // at each Show.
    if (platform::Text* t = TextOf(&Part(node(), "Title")))
        t->text = Text(manual ? app::TextId::kManualUnsolvable : app::TextId::kScanUnsolvable);
    if (platform::Text* t = TextOf(&Part(node(), "Body")))
        t->text = Text(manual ? app::TextId::kManualErrorHint : app::TextId::kScanErrorHint);
    SetShown(node(), ErrorProButton::kRescan, !manual);
    SetShown(node(), ErrorProButton::kRecolor, manual);
    SetShown(node(), ErrorProButton::kCamera, manual);

    app::ISolver* solver = flow().solver();
    const int n = solver ? solver->mode() : 3;
    // With the grid spacing of 4, a row comes to 248, 245 or 244 units for orders 2, 3 and 4,
    // about the width of the face.
    const float cell = n == 2 ? 122.0f : n == 3 ? 79.0f : 58.0f;
    for (int f = 0; f < 6; ++f) {
        Node& face = Part(node(), "Face" + std::to_string(f));
        if (auto* grid = face.get_component<platform::GridLayout>()) {
            grid->cell_size = {cell, cell};
            grid->columns = n;
        }
        auto& images = ImagesOf(f);
        // Without this a second Show would append 16 more refs behind the old ones.
        images.clear();
        for (int i = 0; i < 16; ++i) {
            Node& sticker = Part(face, "Sticker" + std::to_string(i));
            sticker.set_active(i < n * n);
            images.push_back(sticker.ref());
        }
        auto it = flow().Road().solveData.find(static_cast<cube::EFaceName>(f));
        for (int i = 0; i < n * n; ++i) {
            // The letter stays empty when the face is not in solveData or holds fewer than n*n
            // cubies.
            std::string letter;
            if (it != flow().Road().solveData.end() &&
                i < static_cast<int>(it->second.cubies.size()))
                letter = it->second.cubies[static_cast<size_t>(i)].color;
            if (platform::Image* img = PictureOf(images[static_cast<size_t>(i)].get()))
                img->color = app::GetColor(letter);
        }
    }
    const std::map<std::string, int> counts = flow().Road().GetSolveCount();
    for (const char* letter : kCountLetters) {
        // A colour that is not in the map counts as 0, which CountText shows in red.
        auto it = counts.find(letter);
        if (platform::Text* t = TextOf(&Part(node(), std::string("Count") + letter)))
            t->text = CountText(it == counts.end() ? 0 : it->second, n);
    }
    PlayClip(node(), "AnimShopIn");
}

void PanelErrorPro::Hide() {
    PlayClip(node(), "AnimShopOut");
}

void PanelErrorPro::OnClick(const std::string& btn) {
    const bool again = btn == ErrorProButton::kRescan || btn == ErrorProButton::kRecolor;
    if (!again && btn != ErrorProButton::kCamera) return;
    // The callback is moved out and the member cleared first, so a second click finds nothing to
    // call, and a callback that opens this screen again does not lose its new action.
    std::function<void(bool)> answer = std::move(action);
    action = nullptr;
    Hide();
    // True means try again, by scan or by hand; false means the camera.
    if (answer) answer(again);
}

}  // namespace ui
