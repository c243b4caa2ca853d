/*
 * Picks one column of a row and returns it by reference, so the result lasts no longer than the
 * row.
 */
#include "app/cfg/language_text.h"

namespace cfg {

const std::string& SelectText(const Language& row, platform::SystemLanguage language) {
    using L = platform::SystemLanguage;
    switch (language) {
        case L::Chinese:
        case L::ChineseSimplified:
            return row.ZhCN;
        case L::ChineseTraditional:
            return row.ZhTW;
        case L::French:
            return row.Fr;
        case L::German:
            return row.De;
        case L::Italian:
            return row.It;
        case L::Japanese:
            return row.Ja;
        case L::Portuguese:
            return row.Pt;
        case L::Spanish:
            return row.Es;
        // Only languages without a case get English; a selected column that is empty is returned
        // empty.
        default:
            return row.En;
    }
}

}  // namespace cfg
