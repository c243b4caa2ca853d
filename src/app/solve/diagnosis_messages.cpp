/*
 * Turns a cube diagnosis into messages for the user in two stages. DiagnosisMessages picks a text
 * id, the arguments and the stickers for each fault, without producing any wording. FormatMessage
 * then fetches the wording through a caller's lookup and fills the numbered placeholders, so one
 * message can be shown in any language that lookup offers. EnglishDiagnosis joins both stages with
 * the built-in English rows. The order of arguments set in message_of must match the placeholder
 * numbers in the texts.
 */
#include "app/solve/diagnosis_messages.h"

#include <map>

namespace app {
namespace {

using cube::Fault;
using cube::FaultKind;

// A known face letter is passed on as a text id, so its name is looked up at formatting time;
// another character, such as 'X', is shown as it stands.
TextArg colour(char letter) {
    if (const std::optional<TextId> name = ColourName(letter)) return {name, {}};
    return {std::nullopt, std::string(1, letter)};
}

TextArg number(int value) {
    return {std::nullopt, std::to_string(value)};
}

// Adds one argument per letter, so the letter order decides which placeholder each colour fills.
void add_colours(std::vector<TextArg>& args, const std::string& letters) {
    for (char c : letters) args.push_back(colour(c));
}

DiagnosisMessage message_of(const Fault& f) {
    DiagnosisMessage m;
    m.stickers = f.stickers;
    // With 9 expected, a count of 10 selects the "too many" texts and 8 the "too few" ones.
    const bool many = f.count > f.expected;
    switch (f.kind) {
        case FaultKind::BadLength:
            m.id = TextId::kStickerCountWrong;
            // The English text uses {1} before {0}; arguments go by index, so a translation may
            // order them freely.
            m.args = {number(f.count), number(f.expected)};
            break;
        case FaultKind::Blank:
            m.id = f.count == 1 ? TextId::kOneStickerUncoloured : TextId::kStickersUncoloured;
            // The text for a single sticker has no placeholder and so gets no argument.
            if (f.count != 1) m.args = {number(f.count)};
            break;
        case FaultKind::ColourCount:
        case FaultKind::CentreCount:
            if (f.kind == FaultKind::ColourCount)
                m.id = many ? TextId::kTooManyOfColour : TextId::kTooFewOfColour;
            else
                m.id = many ? TextId::kTooManyCentres : TextId::kTooFewCentres;
            // Both kinds share this layout: 'U' with 10 found and 9 expected gives white, 10 and
            // 9, as in "Too many white stickers: 10 instead of 9."
            m.args = {colour(f.colours[0]), number(f.count), number(f.expected)};
            break;
        case FaultKind::CentresSame:
            m.id = TextId::kCentresSameColour;
            m.args = {colour(f.colours[0]), number(f.count)};
            break;
        case FaultKind::CentresOpposite:
            m.id = TextId::kCentresOpposite;
            add_colours(m.args, f.colours);
            break;
        case FaultKind::CentresMirrored:
            m.id = TextId::kCentresMirrored;
            break;
        case FaultKind::NoSuchPiece:
            // Three colours mean a corner; any other number is worded as an edge.
            m.id = f.colours.size() == 3 ? TextId::kNoSuchCorner : TextId::kNoSuchEdge;
            add_colours(m.args, f.colours);
            break;
        case FaultKind::DuplicatePiece: {
            const bool corner = f.colours.size() == 3;
            // The missing piece is named only when it has as many colours as the doubled one. A
            // corner then fills {0} to {2} with the doubled piece and {3} to {5} with the missing
            // one.
            const bool missing = f.missing.size() == f.colours.size();
            m.id = corner ? (missing ? TextId::kCornerTwiceOtherMissing : TextId::kCornerTwice)
                          : (missing ? TextId::kEdgeTwiceOtherMissing : TextId::kEdgeTwice);
            add_colours(m.args, f.colours);
            if (missing) add_colours(m.args, f.missing);
            break;
        }
        case FaultKind::WingFlipped:
            m.id = TextId::kEdgeTurnedOver;
            add_colours(m.args, f.colours);
            break;
        case FaultKind::CornerTwisted:
        case FaultKind::EdgeFlipped: {
            const bool corner = f.kind == FaultKind::CornerTwisted;
            // A twist or flip can be named only when exactly one candidate piece is given;
            // otherwise the general text is used, without arguments.
            if (f.piece_colours.size() != 1) {
                m.id = corner ? TextId::kCornerTwisted : TextId::kEdgeFlipped;
                break;
            }
            // least_sure selects the wording that names the piece as the camera's weakest reading
            // instead of merely a place to start.
            if (corner)
                m.id = f.least_sure ? TextId::kCornerTwistedLeastSure
                                    : TextId::kCornerTwistedStartHere;
            else
                m.id = f.least_sure ? TextId::kEdgeFlippedLeastSure : TextId::kEdgeFlippedStartHere;
            add_colours(m.args, f.piece_colours[0]);
            break;
        }
        case FaultKind::PiecesSwapped:
            // This general text stays unless exactly two pieces are given. Two corners then supply
            // six colours and two edges four, the first piece's colours coming first.
            m.id = TextId::kPiecesSwapped;
            if (f.piece_colours.size() == 2) {
                m.id = f.piece_colours[0].size() == 3 ? TextId::kCornersSwapped
                                                      : TextId::kEdgesSwapped;
                for (const std::string& piece : f.piece_colours) add_colours(m.args, piece);
            }
            break;
    }
    return m;
}

// "{0}", "{1}", ... replaced by the argument of that index; other text unchanged.
std::string fill(const std::string& format, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        // Requiring the closing brace beyond i + 1 leaves an empty "{}" as plain text.
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string::npos;
        if (close != std::string::npos && close > i + 1) {
            const std::string digits = format.substr(i + 1, close - i - 1);
            // At most two digits are accepted, which keeps stoul from throwing on a huge number.
            if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() < 3) {
                const size_t index = std::stoul(digits);
                // An index without an argument stays visible: "{0} {5}" with the one argument
                // "red" becomes "red {5}".
                if (index < args.size()) {
                    out += args[index];
                    // Moves to the closing brace, and the loop's increment steps past it. The
                    // inserted text is not scanned again, so braces inside an argument stay
                    // literal.
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace

// The colour names follow one fixed scheme with U white and F green; a letter outside the six
// gives nullopt, which colour() relies on.
std::optional<TextId> ColourName(char faceLetter) {
    static constexpr struct {
        char letter;
        TextId name;
    } kNames[] = {{'U', TextId::kWhite},  {'R', TextId::kRed},    {'F', TextId::kGreen},
                  {'D', TextId::kYellow}, {'L', TextId::kOrange}, {'B', TextId::kBlue}};
    for (const auto& n : kNames)
        if (n.letter == faceLetter) return n.name;
    return std::nullopt;
}

std::vector<DiagnosisMessage> DiagnosisMessages(const cube::Diagnosis& diagnosis) {
    std::vector<DiagnosisMessage> out;
    for (const Fault& f : diagnosis.faults) out.push_back(message_of(f));
    // Tested before the offers are added, so a diagnosis without faults still opens with the
    // general title, even when a fix or swap follows.
    if (out.empty()) out.push_back({TextId::kDiagnosisTitle, {}, {}});
    if (diagnosis.fix)
        out.push_back({TextId::kOfferStickerChange,
                       {colour(diagnosis.fix->colour)},
                       {diagnosis.fix->sticker}});
    if (diagnosis.swap) {
        DiagnosisMessage swap{TextId::kOfferPieceSwap, {}, {}};
        // The message carries just the positions to mark; the new colours stay in diagnosis.swap.
        for (const cube::StickerFix& change : diagnosis.swap->changes)
            swap.stickers.push_back(change.sticker);
        out.push_back(std::move(swap));
    }
    return out;
}

bool OffersFix(const DiagnosisMessage& message) {
    // DiagnosisMessages uses these two ids for its offers alone, so the id is enough to tell an
    // offer from a fault.
    return message.id == TextId::kOfferStickerChange || message.id == TextId::kOfferPieceSwap;
}

std::string FormatMessage(const DiagnosisMessage& message,
                          const std::function<std::string(TextId id)>& text) {
    std::vector<std::string> args;
    // Colour names go through the same lookup as the sentence, so both come out in one language.
    for (const TextArg& a : message.args) args.push_back(a.text_id ? text(*a.text_id) : a.literal);
    return fill(text(message.id), args);
}

std::string EnglishText(TextId id) {
    // Keyed by the row number that RowOf gives for an id; an id without a row here yields an empty
    // string instead of an error.
    static const std::map<int, std::string> rows = {
        {10101, "white"},
        {10102, "red"},
        {10103, "green"},
        {10104, "yellow"},
        {10105, "orange"},
        {10106, "blue"},
        {10300, "This cube could not be solved. Please check the colours."},
        {10301, "1 sticker has no colour yet."},
        {10302, "{0} stickers have no colour yet."},
        {10303, "Too many {0} stickers: {1} instead of {2}."},
        {10304, "Too few {0} stickers: {1} instead of {2}."},
        {10305, "Too many {0} centre stickers: {1} instead of {2}."},
        {10306, "Too few {0} centre stickers: {1} instead of {2}."},
        {10307, "{1} centres are {0}; every centre has its own colour."},
        {10308, "The {0} centre cannot be opposite the {1} centre."},
        {10309, "The centres are in mirror order: two of them are exchanged."},
        {10310, "No cube has a corner with {0}, {1} and {2}."},
        {10311, "No cube has an edge with {0} and {1}."},
        {10312, "The {0}-{1}-{2} corner appears twice."},
        {10313, "The {0}-{1}-{2} corner appears twice and the {3}-{4}-{5} corner is missing."},
        {10314, "The {0}-{1} edge appears twice."},
        {10315, "The {0}-{1} edge appears twice and the {2}-{3} edge is missing."},
        {10316,
         "An edge piece is turned over: the {0}-{1} piece appears twice and its twin is missing."},
        {10317, "A corner is twisted in place; it could be any corner."},
        {10318, "An edge is flipped in place; it could be any edge."},
        {10319, "Two pieces are swapped; it could be any two corners or any two edges."},
        {10320, "Change this sticker to {0}?"},
        {10321, "The cube needs {1} stickers, not {0}."},
        {10322,
         "A corner is twisted in place; it could be any corner. Start with the {0}-{1}-{2} "
         "corner."},
        {10323,
         "A corner is twisted in place; it could be any corner. The camera was least sure of the "
         "{0}-{1}-{2} corner."},
        {10324, "An edge is flipped in place; it could be any edge. Start with the {0}-{1} edge."},
        {10325,
         "An edge is flipped in place; it could be any edge. The camera was least sure of the "
         "{0}-{1} edge."},
        {10326,
         "Two pieces are swapped; it could be any two of a kind. The {0}-{1}-{2} and {3}-{4}-{5} "
         "corners sit in each other's place."},
        {10327,
         "Two pieces are swapped; it could be any two of a kind. The {0}-{1} and {2}-{3} edges "
         "sit in each other's place."},
        {10328, "Swap these two pieces?"},
    };
    const auto it = rows.find(RowOf(id));
    return it == rows.end() ? std::string() : it->second;
}

std::vector<std::string> EnglishDiagnosis(const cube::Diagnosis& diagnosis) {
    std::vector<std::string> lines;
    for (const DiagnosisMessage& m : DiagnosisMessages(diagnosis))
        lines.push_back(FormatMessage(m, EnglishText));
    return lines;
}

}  // namespace app
