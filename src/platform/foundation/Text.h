#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"

namespace foundation {

// Lengths and indexes of user-visible text count UTF-16 code units, as the phone does.
std::size_t utf16Length(std::string_view utf8);
// The character (UTF-16 unit, as UTF-8) at `index`, or nothing past the end.
std::optional<std::string> characterAt(std::string_view utf8, std::size_t index);
// Up to `length` UTF-16 units from `index` (clipped to the end; "" past it).
std::string substringUtf16(std::string_view utf8, std::size_t index, std::size_t length);
// The user-perceived characters (grapheme clusters) of a text, in order, each as UTF-8: what
// one key of a keyboard types, an emoji with its modifiers or a letter with its accents included.
std::vector<std::string> graphemes(std::string_view utf8);
// The length in UTF-16 code units of the last whole character of `utf8` (what a delete key takes),
// counted as utf16Length counts: 0 for an empty text.
std::size_t lastCharacterLength(std::string_view utf8);
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

// "%.2f" of a number.
std::string format2f(double value);
// How "%@" shows a JSON value: text() for scalars, "(null)" for null or missing.
std::string formatObject(const Json& v);

// The form in which texts are compared for a search: full-width letters, digits and signs as their
// ASCII forms (and other wide or narrow forms as their plain ones), case folded, decomposed and
// without combining marks, so that "Ｃａｆé" and "cafe" compare equal. UTF-8 in and out.
std::string foldForSearch(std::string_view utf8);
// Appends foldForSearch(utf8) to `out`.
void appendFoldedForSearch(std::string_view utf8, std::string& out);

// Whether `needle` occurs in `haystack`, both compared in their folded form. An empty needle is
// contained in nothing.
bool containsInsensitive(std::string_view haystack, std::string_view needle);

std::string trim(std::string_view s);
bool isBlank(std::string_view s);

}  // namespace foundation
