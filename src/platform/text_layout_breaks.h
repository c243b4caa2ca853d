#pragma once
// Where a line may break inside text: after a space, or between two characters of a script
// written without spaces (Chinese, Japanese, Korean, full-width forms), never before closing
// punctuation or a small kana and never after opening punctuation.
namespace platform {

// Punctuation that may not begin a line: closing brackets, full stops, commas, small kana.
bool keeps_off_line_start(char32_t cp);
// Punctuation that may not end a line: opening brackets.
bool keeps_off_line_end(char32_t cp);
// Characters of scripts without spaces between words: a line may break on either side.
bool breaks_anywhere(char32_t cp);
// Whether a line may break between `before` and `after` (a space before breaks).
bool may_break_between(char32_t before, char32_t after);

}  // namespace platform
