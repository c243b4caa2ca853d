#pragma once
// Every configuration table of the app (the localisation table), built through a loader that
// returns the parsed JSON document of a table file name.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cfg/l10n/tb_language.h"

namespace cfg {

using TableLoader = std::function<nlohmann::json(const std::string& file)>;

class Tables {
  public:
    // Asks `loader` for "l10n_tblanguage"; loader failures and SerializationException propagate.
    explicit Tables(const TableLoader& loader);

    const l10n::TbLanguage& TbLanguage() const { return tbLanguage_; }

  private:
    l10n::TbLanguage tbLanguage_;
};

}  // namespace cfg
