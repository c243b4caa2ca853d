/*
 * Turns the parsed JSON array into a list of rows in document order and a map from id to list
 * index. The constructor passes each element through ReadRow, whose helpers throw through Fail at
 * the first bad member, so construction either takes in every row or yields no table. Lookups go
 * from the map to the list.
 */
#include "app/cfg/l10n/tb_language.h"

#include <limits>
#include <string>

namespace cfg::l10n {
namespace {

constexpr const char* kTable = "l10n_tblanguage";

// Rows count from 0, so an error in the first element says row 0.
[[noreturn]] void Fail(size_t row, const std::string& what) {
    throw SerializationException(std::string(kTable) + " row " + std::to_string(row) + ": " + what);
}

int ReadId(const nlohmann::json& object, size_t row) {
    auto it = object.find("id");
    if (it == object.end()) Fail(row, "member \"id\" is missing");
    // The JSON library stores 3.0 as a floating-point number, so it is refused although its value
    // is whole.
    if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
        Fail(row, "member \"id\" is out of range");
    }
    Fail(row, "member \"id\" must be an integer number");
}

std::string ReadText(const nlohmann::json& object, size_t row, const char* member) {
    auto it = object.find(member);
    if (it == object.end()) Fail(row, std::string("member \"") + member + "\" is missing");
    if (!it->is_string()) Fail(row, std::string("member \"") + member + "\" must be a string");
    return it->get<std::string>();
}

Language ReadRow(const nlohmann::json& object, size_t row) {
    if (!object.is_object()) Fail(row, "not a JSON object");
    Language lang;
    lang.Id = ReadId(object, row);
    lang.En = ReadText(object, row, "en");
    lang.ZhCN = ReadText(object, row, "zh_CN");
    lang.ZhTW = ReadText(object, row, "zh_TW");
    lang.De = ReadText(object, row, "de");
    lang.Fr = ReadText(object, row, "fr");
    lang.It = ReadText(object, row, "it");
    lang.Es = ReadText(object, row, "es");
    lang.Pt = ReadText(object, row, "pt");
    lang.Ja = ReadText(object, row, "ja");
    lang.Ko = ReadText(object, row, "ko");
    return lang;
}

}  // namespace

TbLanguage::TbLanguage(const nlohmann::json& document) {
    if (!document.is_array())
        throw SerializationException(std::string(kTable) + ": the document must be a JSON array");
    dataList_.reserve(document.size());
    for (size_t row = 0; row < document.size(); ++row) {
        Language lang = ReadRow(document[row], row);
        if (dataMap_.count(lang.Id)) Fail(row, "id " + std::to_string(lang.Id) + " appears twice");
        // Taken before the push_back, so the size is the position the row is about to get: 2 for
        // the third row.
        dataMap_.emplace(lang.Id, dataList_.size());
        dataList_.push_back(std::move(lang));
    }
}

const Language& TbLanguage::Get(int key) const {
    const Language* row = GetOrDefault(key);
    if (!row) throw std::out_of_range(std::string(kTable) + ": no text " + std::to_string(key));
    return *row;
}

const Language* TbLanguage::GetOrDefault(int key) const {
    auto it = dataMap_.find(key);
    // The pointer leads into dataList_, which does not change after construction, so it holds as
    // long as the table stays in place.
    return it == dataMap_.end() ? nullptr : &dataList_[it->second];
}

}  // namespace cfg::l10n
