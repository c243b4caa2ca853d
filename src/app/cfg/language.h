#pragma once
// One row of the localisation table: a text id and the text in ten languages.
#include <string>

namespace cfg {

struct Language {
    int Id = 0;
    std::string En;
    std::string ZhCN;
    std::string ZhTW;
    std::string De;
    std::string Fr;
    std::string It;
    std::string Es;
    std::string Pt;
    std::string Ja;
    std::string Ko;
};

}  // namespace cfg
