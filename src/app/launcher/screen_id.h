#pragma once
// Every screen of the app with its scene name, in drawing order (later screens draw over
// earlier ones). GetPanel(name) knows the ones marked byName; the launcher holds the others.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class ScreenId {
    Video,
    Main,
    Solve,
    Error,
    Settings,
    Manual,
    Help,
    Logo,
    ErrorPro,
    Loading,
    SolveDetail,
};

struct ScreenEntry {
    ScreenId id;
    const char* name;
    bool byName;  // GetPanel(name) answers with it
};

inline constexpr std::array<ScreenEntry, 11> kScreens = {{
    {ScreenId::Video, "PanelVideo", true},
    {ScreenId::Main, "PanelMain", true},
    {ScreenId::Solve, "PanelSolve", true},
    {ScreenId::Error, "PanelError", false},
    {ScreenId::Settings, "PanelSettings", true},
    {ScreenId::Manual, "PanelManual", true},
    {ScreenId::Help, "PanelHelp", true},
    {ScreenId::Logo, "PanelLogo", true},
    {ScreenId::ErrorPro, "PanelErrorPro", false},
    {ScreenId::Loading, "PanelLoading", false},
    {ScreenId::SolveDetail, "PanelSolveDetail", false},
}};

constexpr const char* ScreenName(ScreenId id) {
    for (const ScreenEntry& e : kScreens)
        if (e.id == id) return e.name;
    return "";
}

constexpr std::optional<ScreenId> ScreenFromName(std::string_view name) {
    for (const ScreenEntry& e : kScreens)
        if (name == e.name) return e.id;
    return std::nullopt;
}

}  // namespace app
