/*
 * Turns a failed solve into text for people and, on request, one line of JSON. print_diagnosis
 * diagnoses the input letters and has DiagnosisMessages word the result. The JSON part walks the
 * faults and the messages side by side, so it depends on both having the same order, with the
 * message for the fix after those for the faults.
 */
#include "cli/diagnosis_output.h"

#include <nlohmann/json.hpp>

#include "app/solve/diagnosis_messages.h"
#include "cube/diagnosis.h"

namespace cli {
namespace {

// " (letters 8, 20 of the input)": 1-based, as the input's letters are counted.
std::string letters(const std::vector<int>& stickers) {
    if (stickers.empty()) return "";
    std::string out = stickers.size() == 1 ? " (letter " : " (letters ";
    // Stickers 7 and 19 come out as letters 8 and 20.
    for (size_t i = 0; i < stickers.size(); ++i)
        out += (i ? ", " : "") + std::to_string(stickers[i] + 1);
    return out + " of the input)";
}

}  // namespace

void print_diagnosis(std::ostream& human, std::ostream& structured, bool json,
                     const std::string& state, int size, const std::string& message) {
    const cube::Diagnosis d = cube::diagnose(state, size);
    const auto messages = app::DiagnosisMessages(d);
    human << message << "\n";
    if (!d.valid)
        for (const auto& m : messages)
            human << app::FormatMessage(m, app::EnglishText) << letters(m.stickers) << "\n";
    if (!json) return;
    nlohmann::ordered_json j;
    j["size"] = size;
    j["message"] = message;
    j["valid"] = d.valid;
    // Set up as an array first, so that a cube without faults prints [] and not null.
    j["faults"] = nlohmann::ordered_json::array();
    for (size_t i = 0; i < d.faults.size(); ++i) {
        const cube::Fault& f = d.faults[i];
        nlohmann::ordered_json fault;
        fault["case"] = cube::fault_kind_name(f.kind);
        fault["text"] = app::FormatMessage(messages[i], app::EnglishText);
        fault["stickers"] = f.stickers;
        if (!f.colours.empty()) fault["colours"] = f.colours;
        if (f.kind == cube::FaultKind::ColourCount || f.kind == cube::FaultKind::CentreCount ||
            f.kind == cube::FaultKind::BadLength) {
            fault["count"] = f.count;
            fault["expected"] = f.expected;
        }
        if (f.kind == cube::FaultKind::Blank || f.kind == cube::FaultKind::CentresSame)
            fault["count"] = f.count;
        if (!f.missing.empty()) fault["missing"] = f.missing;
        j["faults"].push_back(fault);
    }
    if (d.fix) {
        // The last message belongs to the fix only when there is one; otherwise it would be that
        // of a fault.
        j["fix"] = {{"sticker", d.fix->sticker},
                    {"colour", std::string(1, d.fix->colour)},
                    {"text", app::FormatMessage(messages.back(), app::EnglishText)}};
    } else {
        // An explicit null keeps the key present for readers.
        j["fix"] = nullptr;
    }
    structured << j.dump() << "\n";
}

}  // namespace cli
