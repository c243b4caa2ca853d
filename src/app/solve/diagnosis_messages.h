#pragma once
// The diagnosis of an impossible cube as localised messages: one message per fault (and one
// for the offered fix), each a row id of the localisation table, its "{0}"... arguments and the
// stickers to highlight (solve input indices).
#include <functional>
#include <string>
#include <vector>

#include "cube/diagnosis.h"

namespace app {

// Localisation rows of the diagnosis.
namespace diagnosis_text {
constexpr int kCouldNotSolve = 10300;           // no fault found, yet the solver refused
constexpr int kOneBlank = 10301;                //
constexpr int kBlanks = 10302;                  // {0} count
constexpr int kTooMany = 10303;                 // {0} colour, {1} count, {2} expected
constexpr int kTooFew = 10304;                  // {0} colour, {1} count, {2} expected
constexpr int kTooManyCentre = 10305;           // {0} colour, {1} count, {2} expected
constexpr int kTooFewCentre = 10306;            // {0} colour, {1} count, {2} expected
constexpr int kCentresSame = 10307;             // {0} colour, {1} count
constexpr int kCentresOpposite = 10308;         // {0}, {1} colours
constexpr int kCentresMirrored = 10309;         //
constexpr int kNoSuchCorner = 10310;            // {0} {1} {2} colours
constexpr int kNoSuchEdge = 10311;              // {0} {1} colours
constexpr int kCornerTwice = 10312;             // {0} {1} {2} colours
constexpr int kCornerTwiceMissing = 10313;      // {0} {1} {2} twice, {3} {4} {5} missing
constexpr int kEdgeTwice = 10314;               // {0} {1} colours
constexpr int kEdgeTwiceMissing = 10315;        // {0} {1} twice, {2} {3} missing
constexpr int kWingFlipped = 10316;             // {0} {1} colours
constexpr int kCornerTwisted = 10317;           //
constexpr int kEdgeFlipped = 10318;             //
constexpr int kPiecesSwapped = 10319;           //
constexpr int kChangeSticker = 10320;           // {0} colour
constexpr int kWrongLength = 10321;             // {0} count, {1} expected
constexpr int kCornerTwistedStartHere = 10322;  // {0} {1} {2} the corner marked
constexpr int kCornerTwistedLeastSure = 10323;  // {0} {1} {2} the corner read least surely
constexpr int kEdgeFlippedStartHere = 10324;    // {0} {1} the edge marked
constexpr int kEdgeFlippedLeastSure = 10325;    // {0} {1} the edge read least surely
constexpr int kCornersSwapped = 10326;          // {0} {1} {2} and {3} {4} {5}
constexpr int kEdgesSwapped = 10327;            // {0} {1} and {2} {3}
constexpr int kSwapPieces = 10328;              // the offered exchange of two pieces
constexpr int kFirst = 10300, kLast = 10328;
// Existing rows: colour names in the letter order U, R, F, D, L, B.
constexpr int kFirstColourName = 10101;
}  // namespace diagnosis_text

// One argument: a localised text (a colour name) when text_id is set, else `literal`.
struct TextArg {
    int text_id = 0;
    std::string literal;
};

struct DiagnosisMessage {
    int id = 0;
    std::vector<TextArg> args;
    std::vector<int> stickers;
};

// The messages of a diagnosis in its fault order, the fix (kChangeSticker or kSwapPieces)
// last; kCouldNotSolve alone when it names no fault.
std::vector<DiagnosisMessage> DiagnosisMessages(const cube::Diagnosis& diagnosis);

// Whether the message offers a fix the error screen can apply in one tap.
bool OffersFix(const DiagnosisMessage& message);

// The message with its arguments filled in; `text` gives a localisation row's text.
std::string FormatMessage(const DiagnosisMessage& message,
                          const std::function<std::string(int id)>& text);

// The English rows of the diagnosis and the colour names, for the command line and the log.
std::string EnglishText(int id);

// All messages of a diagnosis in English, one per line.
std::vector<std::string> EnglishDiagnosis(const cube::Diagnosis& diagnosis);

}  // namespace app
