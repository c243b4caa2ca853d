/*
 * Builds the error screen's node tree and, through a second entry point, resizes and moves its net
 * for a given canvas. BuildPanelErrorPro lays the backdrop first, adds the PanelErrorPro
 * component, then fills in texts, net, counts, palette and buttons, registering captions with the
 * panel along the way. PlaceErrorNet finds the nodes again by name, so the names given while
 * building must match those it asks for. Both work from kNet and its 250-unit cells, and both keep
 * four backdrop pieces flush around the opening through which the cube view is seen.
 */
#include "app/text_ids.h"
#include "app/util/palette.h"
#include "platform/layout.h"
#include "ui/colour_palette.h"
#include "ui/panel_error_screen.h"
#include "ui/ui_kit.h"

// The error screen's node tree.
namespace ui {
namespace {

using platform::Node;

// Net positions (column, row) of the faces Up, Right, Down, Back, Left, Front; cells of 250.
constexpr glm::vec2 kNet[] = {{1, 0}, {2, 1}, {1, 2}, {3, 1}, {0, 1}, {1, 1}};
// Row i holds the toggle's node name in column 0 and the key passed to app::GetColor in column 1.
constexpr auto& kPalette = kColourPalette;
constexpr glm::vec4 kMarkColour{1, 0.15f, 0.75f, 1};  // a magenta no sticker has

// A frame of four bars around a sticker, hidden until the sticker is named by a fault.
void AddMark(Node& sticker) {
    Node& mark = Fill(sticker, "Mark");
    // Middles of the top, bottom, left and right edges. The first two bars stretch over the
    // sticker's width and the last two over its height, each 10 units thick, so the frame follows
    // the sticker's size.
    const glm::vec2 anchors[] = {{0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        Node& bar = Box(mark, "Bar" + std::to_string(i), anchors[i], {0, 0});
        auto& rect = *bar.get_component<platform::RectTransform>();
        const bool across = i < 2;
        rect.anchor_min = across ? glm::vec2{0, anchors[i].y} : glm::vec2{anchors[i].x, 0};
        rect.anchor_max = across ? glm::vec2{1, anchors[i].y} : glm::vec2{anchors[i].x, 1};
        rect.size_delta = across ? glm::vec2{0, 10} : glm::vec2{10, 0};
        Picture(bar, kMarkColour).raycast_target = false;
    }
    mark.set_active(false);
    // The sticker being edited: a dark square in its middle.
    Node& selected = Box(sticker, "Selected", anchor::kCentre, {24, 24});
    Picture(selected, look::kBlack).raycast_target = false;
    selected.set_active(false);
}

// The net is 4 by 3 cells of 250, so 1000 by 750. Centred 845 below the top, its upper edge is at
// 845 - 375 = 470; that is kNetTop, and the two must agree for the backdrop's opening to line up.
void BuildNet(Node& root) {
    Node& net = Box(root, "Net", anchor::kTop, {1000, 750}, {0, -845});
    for (int f = 0; f < 6; ++f) {
        // A face's centre is half a cell in from the cell's corner, with y negative downwards: the
        // cell {1, 2} gives {375, -625}. A side of 244 leaves 6 between neighbours.
        Node& face = Box(net, "Face" + std::to_string(f), anchor::kTopLeft, {244, 244},
                         {kNet[f].x * 250 + 125, -kNet[f].y * 250 - 125});
        auto& grid = face.add_component<platform::GridLayout>();
        // Four stickers of 58 and three gaps of 4 fill the face exactly: 232 + 12 = 244.
        grid.spacing = {4, 4};
        for (int i = 0; i < 16; ++i) {
            // Stickers are numbered 0 to 95 over all faces; sticker 5 of face 2 is 37.
            platform::Button& b =
                MakeButton(face, ErrorProButton::kSticker + std::to_string(f * 16 + i),
                           anchor::kTopLeft, {58, 58}, {0, 0}, "", look::kWhite);
            AddMark(b.node());
        }
    }
}

// Net cells (column, row) of 250 left empty by the faces, the top-right two of which hold the
// cube view: the backdrop covers everything but that window.
constexpr float kNetTop = 470;  // the net's top below the screen's top
// Opaque: nothing of the screen below shows through.
constexpr glm::vec4 kBackdrop{0.05f, 0.06f, 0.07f, 1};

// Where the two anchors differ along an axis, size is added to the parent's length; where they
// coincide it is the length itself. The pivot lies on the edge that stays put when PlaceErrorNet
// changes size_delta.
void BackdropPiece(Node& root, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                   glm::vec2 pivot, glm::vec2 size, glm::vec2 position) {
    Node& piece = root.create_child(name);
    auto& rect = piece.add_component<platform::RectTransform>();
    rect.anchor_min = anchorMin;
    rect.anchor_max = anchorMax;
    rect.pivot = pivot;
    rect.size_delta = size;
    rect.anchored_position = position;
    Picture(piece, kBackdrop);
}

// The opening runs from the middle to 500 right of it, and from 470 to 720 below the top. On a
// canvas 1080 wide the side pieces meet it exactly: 540 + 500 + 40.
void BuildBackdrop(Node& root) {
    const float windowBottom = kNetTop + 250;
    BackdropPiece(root, "BackdropTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, kNetTop}, {0, 0});
    BackdropPiece(root, "BackdropLeft", {0, 1}, {0, 1}, {0, 1}, {540, 250}, {0, -kNetTop});
    BackdropPiece(root, "BackdropRight", {1, 1}, {1, 1}, {1, 1}, {40, 250}, {0, -kNetTop});
    // Stretched over the full height and shortened by 720, so it fills from the bottom edge up to
    // the opening whatever the canvas height.
    BackdropPiece(root, "BackdropBottom", {0, 0}, {1, 1}, {0.5f, 0}, {0, -windowBottom}, {0, 0});
    // The window itself, a frame the cube view is fitted into; it takes the taps that would
    // otherwise reach the screen underneath.
    Node& window =
        Box(root, PanelErrorPro::kCubeWindow, anchor::kTop, {480, 240}, {250, -kNetTop - 125});
    Picture(window, {0, 0, 0, 0});
}

void BuildCounts(Node& root) {
    // Each swatch has its count to its right, left-aligned in a box of its own that a large
    // two-digit count fits: the two never overlap.
    Node& counts = Box(root, "Counts", anchor::kBottom, {1000, 90}, {0, 660});
    for (int i = 0; i < 6; ++i) {
        // Each pair takes 166: the first swatch covers 12 to 68 and its count 80 to 172, so the
        // next swatch, starting at 178, stays clear.
        const float x = 166.0f * static_cast<float>(i);
        Node& swatch = Box(counts, std::string("Swatch") + PanelErrorPro::kCountLetters[i],
                           {0, 0.5f}, {56, 56}, {40 + x, 0});
        Picture(swatch, app::GetColor(PanelErrorPro::kCountLetters[i])).raycast_target = false;
        Node& label = Box(counts, std::string("Count") + PanelErrorPro::kCountLetters[i], {0, 0.5f},
                          {92, 90}, {126 + x, 0});
        Label(label, "0", 44, look::kWhite, platform::TextAlign::Left);
    }
}

}  // namespace

// Here middle is the x of the net's centre from the left edge, top the depth of its upper edge,
// scale the factor on the built sizes, and rise extra height for the cube window. On a canvas 1080
// wide, 540, 470, 1 and 0 give back the places set while building. The tree must already exist.
void PlaceErrorNet(Node& root, const platform::Rect& canvas, float middle, float top, float scale,
                   float rise) {
    auto place = [&root](const std::string& name, glm::vec2 anchor, glm::vec2 size,
                         glm::vec2 position) {
        auto* rect = Part(root, name).get_component<platform::RectTransform>();
        rect->set_fixed(anchor, size, position);
        rect->pivot = {0.5f, 0.5f};
    };
    const float s = scale;
    place("Net", {0, 1}, glm::vec2(1000, 750) * s, {middle, -(top + 375 * s)});
    for (int f = 0; f < 6; ++f) {
        place("Face" + std::to_string(f), anchor::kTopLeft, glm::vec2(244) * s,
              glm::vec2(kNet[f].x * 250 + 125, -kNet[f].y * 250 - 125) * s);
        if (auto* grid =
                Part(root, "Face" + std::to_string(f)).get_component<platform::GridLayout>())
            grid->spacing = glm::vec2(4) * s;
    }
    place("AsEntered", {0, 1}, glm::vec2(230, 200) * s, {middle - 375 * s, -(top + 120 * s)});
    // The window over the net's top-right cells, `rise` taller above them.
    const float windowTop = top - rise, windowHeight = 250 * s + rise;
    // Lifting the top by rise and adding the same to the height leaves the lower edge at top + 250
    // * s. With top 300, rise 80 and scale 0.8 the opening runs from 220 to 500.
    place(PanelErrorPro::kCubeWindow, {0, 1}, {480 * s, windowHeight - 10 * s},
          {middle + 250 * s, -(windowTop + windowHeight / 2)});
    // The backdrop leaves that window open.
    const float windowLeft = middle, windowRight = middle + 500 * s;
    auto piece = [&root](const char* name) {
        return Part(root, name).get_component<platform::RectTransform>();
    };
    // The anchors and pivots from BuildBackdrop still hold, so sizes and the side pieces' y are
    // enough. All four pieces have to follow the same window, or a gap opens beside it or a piece
    // covers part of the cube.
    piece("BackdropTop")->size_delta.y = windowTop;
    piece("BackdropLeft")->size_delta = {windowLeft, windowHeight};
    piece("BackdropLeft")->anchored_position.y = -windowTop;
    piece("BackdropRight")->size_delta = {canvas.size.x - windowRight, windowHeight};
    piece("BackdropRight")->anchored_position.y = -windowTop;
    piece("BackdropBottom")->size_delta.y = -(windowTop + windowHeight);
}

std::unique_ptr<Node> BuildPanelErrorPro(const app::ScreenHost& host) {
    auto root = std::make_unique<Node>(app::ScreenName(app::ScreenId::ErrorPro));
    root->add_component<platform::RectTransform>().set_stretch();
    // The cube view's window shows the scene, not the screen beneath.
    root->add_component<platform::CoversSiblingsBelow>();
    // The backdrop goes in before the other children so that they draw over it.
    BuildBackdrop(*root);
    PanelErrorPro& panel = root->add_component<PanelErrorPro>(
        host.faces, host.manual, host.preferences, host.settingsPage, host.texts, host.runtime);
    Node& title = Box(*root, "Title", anchor::kTop, {1000, 90}, {0, -80});
    Label(title, "", 50, PanelErrorPro::kAlarm);
    Node& body = Box(*root, "Body", anchor::kTop, {1000, 230}, {0, -245});
    Label(body, "", 32);
    Node& fix = Box(*root, "Fix", anchor::kTop, {1000, 100}, {0, -415});
    Label(Box(fix, "FixText", {0, 0.5f}, {640, 100}, {330, 0}), "", 36, look::kAccent,
          platform::TextAlign::Left);
    platform::Button& accept = MakeButton(fix, ErrorProButton::kAcceptFix, {1, 0.5f}, {300, 96},
                                          {-160, 0}, "", look::kAccent, look::kBlack, 38);
    panel.RegisterText(ChildPart(accept.node(), "Label"), app::TextId::kAcceptFix);
    // In the net's empty top-left cell.
    Node& asEntered = Box(*root, "AsEntered", anchor::kTop, {230, 200}, {-375, -590});
    Label(asEntered, "", 30);
    panel.RegisterText(asEntered, app::TextId::kCubeAsEntered);
    BuildNet(*root);
    BuildCounts(*root);
    Node& note = Box(*root, "CountNote", anchor::kBottom, {1000, 50}, {0, 575});
    Label(note, "", 28);
    panel.RegisterText(note, app::TextId::kErrorCountHint);

    Node& palette = Box(*root, "Palette", anchor::kBottom, {1000, 120}, {0, 470});
    auto& group = palette.add_component<platform::ToggleGroup>();
    // Lets a tap on the chosen colour clear it, so no colour picked is a valid state.
    group.allow_switch_off = true;
    for (int i = 0; i < 6; ++i)
        MakeToggle(palette, kPalette[i][0], {0, 0.5f}, {110, 110},
                   {85.0f + 166.0f * static_cast<float>(i), 0}, app::GetColor(kPalette[i][1]),
                   &group);

    // kRescan and kRecolor share one rectangle, as do kRescanFace and kCamera; one of each pair
    // has to be hidden for the other to be usable.
    struct ButtonPlace {
        const char* name;
        glm::vec2 size, position;
        app::TextId text;
        glm::vec4 colour;
    };
    for (const ButtonPlace& s : {
             ButtonPlace{
                 ErrorProButton::kUndo, {230, 110}, {-385, 330}, app::TextId::kUndo, look::kWhite},
             ButtonPlace{
                 ErrorProButton::kRedo, {230, 110}, {-140, 330}, app::TextId::kRedo, look::kWhite},
             ButtonPlace{ErrorProButton::kSolveAgain,
                         {460, 110},
                         {260, 330},
                         app::TextId::kSolveAgain,
                         look::kAccent},
             ButtonPlace{ErrorProButton::kRescan,
                         {320, 130},
                         {-345, 160},
                         app::TextId::kTryAgain,
                         look::kAccent},
             ButtonPlace{ErrorProButton::kRecolor,
                         {320, 130},
                         {-345, 160},
                         app::TextId::kTryAgain,
                         look::kAccent},
             ButtonPlace{ErrorProButton::kRescanFace,
                         {320, 130},
                         {0, 160},
                         app::TextId::kRescanFace,
                         look::kWhite},
             ButtonPlace{ErrorProButton::kCamera,
                         {320, 130},
                         {0, 160},
                         app::TextId::kUseCamera,
                         look::kWhite},
             ButtonPlace{ErrorProButton::kStartOver,
                         {320, 130},
                         {345, 160},
                         app::TextId::kStartOver,
                         look::kDisabled},
         }) {
        platform::Button& b = MakeButton(*root, s.name, anchor::kBottom, s.size, s.position, "",
                                         s.colour, look::kBlack, 34);
        panel.RegisterText(ChildPart(b.node(), "Label"), s.text);
    }

    // The net, its window, the backdrop and AsEntered are left out of the column because
    // PlaceErrorNet positions them.
    for (const char* name : {"Title", "Body", "Fix", "Counts", "CountNote", "Palette"})
        panel.layout.InColumn(ChildPart(*root, name));
    for (const char* name :
         {ErrorProButton::kUndo, ErrorProButton::kRedo, ErrorProButton::kSolveAgain,
          ErrorProButton::kRescan, ErrorProButton::kRecolor, ErrorProButton::kRescanFace,
          ErrorProButton::kCamera, ErrorProButton::kStartOver})
        panel.layout.InColumn(ChildPart(*root, name));
    AddFadeClips(*root, kBackdrop.a);
    panel.BindClicks(*root);
    return root;
}

}  // namespace ui
