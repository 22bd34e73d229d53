#include "platform/foundation/Text.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>

namespace foundation {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing `i`. Malformed input (stray continuation bytes,
// overlong forms, surrogates, truncated sequences) decodes as U+FFFD, one byte at a time, so
// every byte of the input is accounted for and nothing malformed is ever produced from it.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  std::size_t length;
  char32_t cp;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + length > s.size()) {
    ++i;
    return kReplacement;
  }
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char c = byte(i + k);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += length;
  return cp;
}

void appendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Code points that fold to themselves apart from case: no decomposition, no wide or narrow form.
// Station names are mostly CJK ideographs and ASCII, which take this path.
bool foldsTrivially(char32_t c) {
  return c < 0x80 || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0xFF01 && c <= 0xFF5E);
}

// The plain form of a full-width ASCII variant, lower-cased.
char32_t foldTrivial(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return c;
}

// Wide and narrow forms replaced by their plain ones, then case folded, decomposed and stripped
// of combining marks.
void appendFoldedSlowly(std::string_view utf8, std::string& out) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  icu::UnicodeString plain;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<UChar32>(decodeUtf8(utf8, i));
    const auto type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
    icu::UnicodeString mapped;
    if ((type == U_DT_WIDE || type == U_DT_NARROW) && U_SUCCESS(status) &&
        nfkd->getDecomposition(c, mapped)) {
      plain.append(mapped);
    } else {
      plain.append(c);
    }
  }
  plain.foldCase();
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(plain, status) : plain;
  if (U_FAILURE(status)) decomposed = plain;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) appendUtf8(static_cast<char32_t>(c), out);
    i += U16_LENGTH(c);
  }
}

}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) units += decodeUtf8(utf8, i) >= 0x10000 ? 2 : 1;
  return units;
}

namespace {

// Decoded as toUtf16 decodes, so positions agree with utf16Length (a byte that is no character
// counts as one).
icu::UnicodeString unicodeOf(std::string_view utf8) {
  const std::u16string units = toUtf16(utf8);
  return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

// The character break rules, or none when ICU cannot give them.
std::unique_ptr<icu::BreakIterator> characterBreaks() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> breaks(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) breaks.reset();
  return breaks;
}

}  // namespace

std::vector<std::string> graphemes(std::string_view utf8) {
  std::vector<std::string> out;
  const icu::UnicodeString text = unicodeOf(utf8);
  std::unique_ptr<icu::BreakIterator> breaks = characterBreaks();
  auto piece = [&](int32_t from, int32_t to) {
    std::string character;
    text.tempSubStringBetween(from, to).toUTF8String(character);
    out.push_back(std::move(character));
  };
  if (!breaks) {
    // Without the break rules, at least never a half of a character.
    for (int32_t i = 0; i < text.length(); i += U16_LENGTH(text.char32At(i))) {
      piece(i, i + U16_LENGTH(text.char32At(i)));
    }
    return out;
  }
  breaks->setText(text);
  for (int32_t from = breaks->first(), to = breaks->next(); to != icu::BreakIterator::DONE;
       from = to, to = breaks->next()) {
    piece(from, to);
  }
  return out;
}

std::size_t lastCharacterLength(std::string_view utf8) {
  const icu::UnicodeString text = unicodeOf(utf8);
  if (text.isEmpty()) return 0;
  std::unique_ptr<icu::BreakIterator> breaks = characterBreaks();
  if (!breaks) return static_cast<std::size_t>(U16_LENGTH(text.char32At(text.length() - 1)));
  breaks->setText(text);
  breaks->last();
  return static_cast<std::size_t>(text.length() - breaks->previous());
}

std::optional<std::string> characterAt(std::string_view utf8, std::size_t index) {
  std::u16string units = toUtf16(utf8);
  if (index >= units.size()) return std::nullopt;
  return fromUtf16(std::u16string_view(units).substr(index, 1));
}

std::string substringUtf16(std::string_view utf8, std::size_t index, std::size_t length) {
  std::u16string units = toUtf16(utf8);
  if (index >= units.size()) return "";
  return fromUtf16(std::u16string_view(units).substr(index, length));
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = decodeUtf8(utf8, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// A surrogate without its partner (an emoji cut in half) becomes U+FFFD.
std::string fromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      appendUtf8(0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00), out);
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(kReplacement, out);
    } else {
      appendUtf8(unit, out);
    }
  }
  return out;
}

// Formatted without printf, whose decimal separator follows the process locale.
std::string format2f(double value) {
  char buffer[400];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "";
  return std::string(buffer, end);
}

std::string formatObject(const Json& v) {
  switch (v.type()) {
    case Json::Type::Null:
      return "(null)";
    case Json::Type::Array:
    case Json::Type::Object:
      return v.dump();
    default:
      return text(v);
  }
}

void appendFoldedForSearch(std::string_view utf8, std::string& out) {
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = decodeUtf8(utf8, i);
    if (!foldsTrivially(c)) {
      out.resize(start);
      appendFoldedSlowly(utf8, out);
      return;
    }
    appendUtf8(foldTrivial(c), out);
  }
}

std::string foldForSearch(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  appendFoldedForSearch(utf8, out);
  return out;
}

// An empty needle is not contained in anything, as on the phone.
bool containsInsensitive(std::string_view haystack, std::string_view needle) {
  const std::string key = foldForSearch(needle);
  if (key.empty()) return false;
  return foldForSearch(haystack).find(key) != std::string::npos;
}

std::string trim(std::string_view s) {
  std::size_t begin = s.size(), end = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t start = i;
    char32_t cp = decodeUtf8(s, i);
    if (!u_isUWhiteSpace(static_cast<UChar32>(cp))) {
      if (begin == s.size()) begin = start;
      end = i;
    }
  }
  return begin < end ? std::string(s.substr(begin, end - begin)) : std::string();
}

// Stops at the first character that is not white space: a large answer is never walked whole.
bool isBlank(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    if (!u_isUWhiteSpace(static_cast<UChar32>(decodeUtf8(s, i)))) return false;
  }
  return true;
}

}  // namespace foundation
