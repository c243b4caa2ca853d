#pragma once
// The diagnosis of an impossible cube as localised messages: one message per fault (and one
// for the offered fix), each a row id of the localisation table, its "{0}"... arguments and the
// stickers to highlight (solve input indices).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/text_ids.h"
#include "cube/diagnosis.h"

namespace app {

// The localised name of a colour by its face letter (U white, R red, F green, D yellow, L
// orange, B blue); none for another letter.
std::optional<TextId> ColourName(char faceLetter);

// The rows of the diagnosis messages, first to last.
inline constexpr TextId kFirstDiagnosisText = TextId::kDiagnosisTitle;
inline constexpr TextId kLastDiagnosisText = TextId::kOfferPieceSwap;

// One argument: a localised text (a colour name) when text_id is set, else `literal`.
struct TextArg {
    std::optional<TextId> text_id;
    std::string literal;
};

struct DiagnosisMessage {
    TextId id = TextId::kDiagnosisTitle;
    std::vector<TextArg> args;
    std::vector<int> stickers;
};

// The messages of a diagnosis in its fault order, the fix (kChangeSticker or kSwapPieces)
// last; kDiagnosisTitle ("could not be solved") alone when it names no fault.
std::vector<DiagnosisMessage> DiagnosisMessages(const cube::Diagnosis& diagnosis);

// Whether the message offers a fix the error screen can apply in one tap.
bool OffersFix(const DiagnosisMessage& message);

// The message with its arguments filled in; `text` gives a localisation row's text.
std::string FormatMessage(const DiagnosisMessage& message,
                          const std::function<std::string(TextId id)>& text);

// The English rows of the diagnosis and the colour names, for the command line and the log.
// (empty for another row).
std::string EnglishText(TextId id);

// All messages of a diagnosis in English, one per line.
std::vector<std::string> EnglishDiagnosis(const cube::Diagnosis& diagnosis);

}  // namespace app
