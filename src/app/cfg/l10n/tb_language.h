#pragma once
// The localisation table, built from its JSON document (an array of row objects).
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/cfg/language.h"

namespace cfg {

// A malformed document: the message names the row and the member.
struct SerializationException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace l10n {

class TbLanguage {
  public:
    // Throws SerializationException when the document is not an array, a row is not an object,
    // a member is missing or of the wrong type, or an id repeats.
    explicit TbLanguage(const nlohmann::json& document);

    // The row of `key`; throws std::out_of_range when there is none.
    const Language& Get(int key) const;
    const Language& operator[](int key) const { return Get(key); }
    // The row of `key`, or null.
    const Language* GetOrDefault(int key) const;

    const std::map<int, size_t>& DataMap() const { return dataMap_; }
    const std::vector<Language>& DataList() const { return dataList_; }

  private:
    std::map<int, size_t> dataMap_;  // id -> index into dataList_
    std::vector<Language> dataList_;
};

}  // namespace l10n
}  // namespace cfg
