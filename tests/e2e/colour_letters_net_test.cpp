// The colour-blind aid on the manual road: with "Colour letters" on, every sticker of the
// error net and every colour of the manual palette carries its colour's letter in the aid
// palette; with it off, none does and the usual colours show.
#include "../cube/diagnosis_cases.h"
#include "app/util/palette.h"
#include "mistakes_fixture.h"
#include "ui/colour_letters.h"
#include "ui/colour_palette.h"

namespace {

using e2e::Mistakes;

class ColourLettersNet : public Mistakes {
  protected:
    // The letter `sticker` shows, "" when it shows none.
    static std::string Shown(platform::Node& sticker) {
        platform::Node* child = sticker.find_child(ui::kColourLetterNode);
        if (!child || !child->active_self()) return "";
        platform::Text* text = ui::TextOf(child);
        return text ? text->text : "?";
    }
    static glm::vec4 Expected(const std::string& letter, bool aid) {
        glm::vec4 shade = app::GetColor(letter);
        if (aid) ui::ColourLetterShade(letter[0], shade);
        return shade;
    }
};

TEST_F(ColourLettersNet, NetAndPaletteShowLettersOnlyWithTheAidOn) {
    for (bool aid : {false, true}) {
        SCOPED_TRACE(aid ? "aid on" : "aid off");
        OpenManual(3);
        L().preferences().SetColourLetters(aid);
        Manual().set_active(false);
        Manual().set_active(true);
        harness->Step(2);
        for (const auto& entry : ui::kColourPalette) {
            platform::Node& toggle = *Manual().find(entry[0]);
            EXPECT_EQ(Shown(toggle), aid ? ui::ColourLetterText(entry[1][0]) : "") << entry[0];
            EXPECT_EQ(ui::PictureOf(&toggle)->color, Expected(entry[1], aid)) << entry[0];
        }
        std::string input = diagnosis_cases::turned(3, "R U F");
        input[0] = input[0] == 'U' ? 'D' : 'U';
        Fill(input);
        ASSERT_TRUE(PressSolve());
        harness->Step(2);
        std::set<char> seen;
        for (size_t i = 0; i < input.size(); ++i) {
            const auto place = app::SolveRoad::PlaceOfInput(static_cast<int>(i), 3);
            const std::string name =
                "Sticker" + std::to_string(static_cast<int>(place.face) * 16 + place.index);
            platform::Node* sticker = ErrorNode().find(name);
            ASSERT_NE(sticker, nullptr) << name;
            const std::string letter(1, input[i]);
            EXPECT_EQ(Shown(*sticker), aid ? ui::ColourLetterText(input[i]) : "") << name;
            EXPECT_EQ(ui::PictureOf(sticker)->color, Expected(letter, aid)) << name;
            seen.insert(input[i]);
        }
        EXPECT_EQ(seen.size(), 6u);
        // A sticker recoloured on the net takes the new letter.
        SetOnNet(0, input[0] == 'B' ? 'L' : 'B');
        const auto place = app::SolveRoad::PlaceOfInput(0, 3);
        platform::Node& first = *ErrorNode().find(
            "Sticker" + std::to_string(static_cast<int>(place.face) * 16 + place.index));
        EXPECT_EQ(Shown(first), aid ? (input[0] == 'B' ? "O" : "B") : "");
    }
}

}  // namespace
