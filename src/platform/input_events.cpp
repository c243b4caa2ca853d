/*
 * Converts digits and letters to Key values, and Key values to names, by arithmetic on the enum.
 * The digit, letter and F-key runs must therefore stay contiguous and ascending in Key.
 */
#include "platform/input_events.h"

#include <array>

namespace platform {

Key digit_key(int digit) {
    if (digit < 0 || digit > 9) return Key::Unknown;
    return static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
}

Key letter_key(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return Key::Unknown;
    return static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A'));
}

std::string key_name(Key key) {
    const int k = static_cast<int>(key);
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return std::string(1, static_cast<char>('0' + k - static_cast<int>(Key::Digit0)));
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(Key::A)));
    if (key >= Key::F1 && key <= Key::F12)
        return "F" + std::to_string(1 + k - static_cast<int>(Key::F1));
    // Indexed by the enum value, so the order must match Key from Unknown (0) to PageDown (14). A
    // key added among those needs its name at the same position here.
    static const std::array<const char*, 15> names = {
        "Unknown", "Space", "Enter", "Esc",  "Tab", "Backspace", "Delete",   "Left",
        "Right",   "Up",    "Down",  "Home", "End", "Page Up",   "Page Down"};
    return k >= 0 && k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)]
                                                        : "Unknown";
}

}  // namespace platform
