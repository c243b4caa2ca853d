/*
 * Decides whether a line may break by looking at the two characters on either side of a gap. Two
 * tables hold the characters barred from a line's start and from its end, and range tests pick out
 * the scripts that break between any two characters. may_break_between joins these tests and lets
 * the tables win over both the ranges and the space rule. Nothing is kept between calls.
 */
#include "platform/text_layout_breaks.h"

#include <algorithm>
#include <iterator>

namespace platform {
namespace {

constexpr char32_t kNoStart[] = {
    U')',      U']',      U'}',      U',',      U'.',
    U'!',      U'?',      U':',      U';',      U'%',
    U'\u00BB',                                              // »
    U'\u2019', U'\u201D', U'\u2026', U'\u2030',             // ’ ” … ‰
    U'\u3001', U'\u3002', U'\u3009', U'\u300B', U'\u300D',  // 、 。 〉 》 」
    U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019',  // 』 】 〕 〗 〙
    U'\u301F', U'\u309D', U'\u309E', U'\u30FB', U'\u30FC',  // 〟 ゝ ゞ ・ ー
    U'\u30FD', U'\u30FE', U'\u3005',                        // ヽ ヾ 々
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049',  // small hiragana
    U'\u3063', U'\u3083', U'\u3085', U'\u3087', U'\u308E',
    U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9',  // small katakana
    U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE',
    U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A',  // ！ ） ， ． ：
    U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF60',  // ； ？ ］ ｝ ｠
    U'\uFF61', U'\uFF63', U'\uFF64',                        // ｡ ｣ ､
};

constexpr char32_t kNoEnd[] = {
    U'(',      U'[',      U'{',      U'\u00AB', U'\u2018', U'\u201C',  // « ‘ “
    U'\u3008', U'\u300A', U'\u300C', U'\u300E', U'\u3010',             // 〈 《 「 『 【
    U'\u3014', U'\u3016', U'\u3018', U'\u301D',                        // 〔 〖 〘 〝
    U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62',             // （ ［ ｛ ｟ ｢
};

// N comes from the array itself and the search is linear, so a table can grow or be reordered with
// no other change.
template <size_t N>
bool listed(const char32_t (&list)[N], char32_t cp) {
    return std::find(std::begin(list), std::end(list), cp) != std::end(list);
}

}  // namespace

bool keeps_off_line_start(char32_t cp) {
    return listed(kNoStart, cp);
}

bool keeps_off_line_end(char32_t cp) {
    return listed(kNoEnd, cp);
}

bool breaks_anywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||  // CJK radicals, punctuation, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||  // full-width and half-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);  // ideographs beyond the basic plane
}

bool may_break_between(char32_t before, char32_t after) {
    // The bans are tested first because many listed characters also lie in the ranges: U+3002 is
    // inside 0x2E80-0x9FFF and could otherwise begin a line. They beat the space rule too, so
    // there is no break between a space and ')'.
    if (keeps_off_line_start(after) || keeps_off_line_end(before)) return false;
    if (before == U' ') return true;
    // One side is enough: 'a' next to U+4E00 may break, 'a' next to 'b' may not. 'a' before a
    // space gives false, which keeps the space on the line of the word it follows.
    return breaks_anywhere(before) || breaks_anywhere(after);
}

}  // namespace platform
