#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Text.h"

namespace foundation {
namespace {

TEST(TextTest, LengthsCountUtf16Units) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0}, {"abc", 3}, {"充电站", 3}, {"😀", 2}, {"a😀中", 4}, {"e\xCC\x81", 2}, {"\xFF", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf16Length(c.text), c.length);
    EXPECT_EQ(toUtf16(c.text).size(), c.length);
  }
}

TEST(TextTest, IndexesAndSubstringsNeverProduceBrokenText) {
  const std::string s = "充电😀站";  // units: 充 电 hi lo 站
  EXPECT_EQ(characterAt(s, 1), "电");
  EXPECT_EQ(characterAt(s, 4), "站");
  EXPECT_EQ(characterAt(s, 2), "\uFFFD");  // half an emoji
  EXPECT_EQ(characterAt(s, 5), std::nullopt);
  EXPECT_EQ(substringUtf16(s, 0, 2), "充电");
  EXPECT_EQ(substringUtf16(s, 2, 2), "😀");
  EXPECT_EQ(substringUtf16(s, 3, 100), "\uFFFD站");
  EXPECT_EQ(substringUtf16(s, 9, 1), "");
  EXPECT_EQ(fromUtf16(toUtf16(s)), s);
}

TEST(TextTest, GraphemesAreWholeCharactersAndTheLastIsWhatADeleteTakes) {
  using Chars = std::vector<std::string>;
  struct Case {
    std::string text;
    Chars characters;
  } cases[] = {
      {"", {}},
      {"a&b", {"a", "&", "b"}},
      {"好😀", {"好", "😀"}},
      {"👍🏽🇨🇳", {"👍🏽", "🇨🇳"}},              // a skin tone, a flag
      {"👩‍👩‍👧x", {"👩‍👩‍👧", "x"}},  // joined by zero-width joiners
      {"e\u0301\r\n", {"e\u0301", "\r\n"}},                  // an accent; a line break
      {"\xff好", {"\uFFFD", "好"}},                          // broken input: nothing broken out
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(graphemes(c.text), c.characters);
    // The last character's length in the text's own UTF-16 units, as a delete key takes it.
    EXPECT_EQ(lastCharacterLength(c.text),
              c.characters.empty() ? 0u : utf16Length(c.characters.back()));
  }
  EXPECT_EQ(lastCharacterLength("好\xff"), 1u);  // a stray byte is one unit, as utf16Length counts
}

TEST(TextTest, FormatsNumbersAndValues) {
  EXPECT_EQ(format2f(0), "0.00");
  EXPECT_EQ(format2f(2.5), "2.50");
  EXPECT_EQ(format2f(-0.126), "-0.13");
  EXPECT_EQ(format2f(1.005), "1.00");  // 1.00499999... in binary, as printf rounds it
  EXPECT_EQ(format2f(1234567.891), "1234567.89");

  EXPECT_EQ(formatObject(Json()), "(null)");
  EXPECT_EQ(formatObject(Json::object()["missing"]), "(null)");
  EXPECT_EQ(formatObject(Json("站")), "站");
  EXPECT_EQ(formatObject(Json(12)), "12");
  EXPECT_EQ(formatObject(Json(12.5)), "12.5");
  EXPECT_EQ(formatObject(Json(true)), "1");
}

TEST(TextTest, ContainsIgnoresCaseWidthAndDiacritics) {
  struct Case {
    std::string haystack, needle;
    bool contains;
  };
  const Case cases[] = {
      {"Café Noir", "cafe", true},
      {"CAFÉ", "café", true},
      {"naïve", "NAIVE", true},
      {"Straße", "STRASSE", true},
      {"北京朝阳充电站", "朝阳", true},
      {"abc", "abd", false},
      {"abc", "", false},
      {"", "a", false},
      {"Cafe\xCC\x81", "café", true},
      // Full-width and half-width forms match their plain ones.
      {"ＡＢＣ充电站", "abc", true},
      {"abc充电站", "ＡＢ", true},
      {"中石化（朝阳）站", "(朝阳)", true},
      {"ｶﾞｿﾘﾝ", "ガソ", true},
      {"充电站\u3000东", "站 东", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.haystack + " / " + c.needle);
    EXPECT_EQ(containsInsensitive(c.haystack, c.needle), c.contains);
  }
}

TEST(TextTest, TrimsUnicodeWhiteSpace) {
  struct Case {
    std::string text, trimmed;
  };
  const Case cases[] = {
      {"  a b \n", "a b"}, {"\u3000充电\u00A0", "充电"}, {"", ""}, {" \t\r\n", ""}, {"x", "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trim(c.text), c.trimmed);
    EXPECT_EQ(isBlank(c.text), c.trimmed.empty());
  }
}

}  // namespace
}  // namespace foundation
