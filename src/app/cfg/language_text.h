#pragma once
// The column of a localisation row that the device language selects.
#include <string>

#include "app/cfg/language.h"
#include "platform/device.h"

namespace cfg {

// Chinese without a script reads simplified; Korean and unlisted languages read English.
const std::string& SelectText(const Language& row, platform::SystemLanguage language);

}  // namespace cfg
