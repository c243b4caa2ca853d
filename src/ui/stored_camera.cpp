/*
 * Lists the cameras the menu can offer and steps the stored choice through that list.
 * CameraOptions builds the list; the other two functions take it as an argument and check the
 * stored value against it on each call. The default choice "" is kept as an absent key.
 */
#include "ui/stored_camera.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace ui {

std::vector<std::string> CameraOptions(const std::filesystem::path& devices) {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    // Errors land in `ec` instead of being thrown: a folder that can't be read ends the loop, and
    // the two fixed choices remain.
    for (auto it = std::filesystem::directory_iterator(devices, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // One to four digits must follow "video", which also keeps std::stoi within range.
        if (name.size() <= 5 || name.rfind("video", 0) != 0 || name.size() > 9 ||
            !std::all_of(name.begin() + 5, name.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        found.push_back({std::stoi(name.substr(5)), it->path().string()});
    }
    // Sorting by the number puts video2 before video10, which sorting by path would not.
    std::sort(found.begin(), found.end());
    std::vector<std::string> options = {"", "demo"};
    for (const auto& device : found) options.push_back(device.second);
    return options;
}

std::string StoredCamera(const platform::SettingsStore& settings,
                         const std::vector<std::string>& options) {
    const std::string stored = settings.get_string(kCameraKey);
    return std::find(options.begin(), options.end(), stored) != options.end() ? stored : "";
}

std::string ChooseNextCamera(platform::SettingsStore& settings,
                             const std::vector<std::string>& options) {
    if (options.empty()) return "";
    const auto at = std::find(options.begin(), options.end(), StoredCamera(settings, options));
    // The last choice wraps to the first: with 3 options, index 2 gives (2 + 1) % 3 = 0. A stored
    // device that is not in the list reads as "", so the step goes to the option after "".
    const size_t next = at == options.end() ? 0 : (at - options.begin() + 1) % options.size();
    const std::string& choice = options[next];
    if (choice.empty())
        settings.delete_key(kCameraKey);
    else
        settings.set_string(kCameraKey, choice);
    return choice;
}

}  // namespace ui
