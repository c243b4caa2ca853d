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

// A new screen is one line here (its size follows) and one in the enum above.
inline constexpr auto kScreens = std::to_array<ScreenEntry>({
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
});

// Every id has exactly one entry (an id left out of the table, or listed twice, fails here).
constexpr bool EveryScreenListedOnce() {
    for (std::size_t i = 0; i < kScreens.size(); ++i) {
        if (static_cast<std::size_t>(kScreens[i].id) >= kScreens.size()) return false;
        for (std::size_t j = i + 1; j < kScreens.size(); ++j)
            if (kScreens[i].id == kScreens[j].id) return false;
    }
    return true;
}
static_assert(EveryScreenListedOnce(), "kScreens must list every ScreenId once");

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
