#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/foundation/Json.h"

namespace foundation {
namespace {

constexpr auto kMaxInt = std::numeric_limits<std::int64_t>::max();
constexpr auto kMinInt = std::numeric_limits<std::int64_t>::min();

// Reads the value of "v" in a parsed document, so every case also goes through the parser.
Json valueOf(const std::string& jsonText) {
  auto doc = Json::parse(jsonText.empty() ? "{}" : "{\"v\":" + jsonText + "}");
  EXPECT_TRUE(doc.has_value()) << jsonText;
  return doc ? (*doc)["v"] : Json();
}

TEST(JsonTest, CheckedReadersFollowThePhonesConversions) {
  struct Case {
    std::string json;  // "" means the key is missing
    std::string text;
    std::int64_t integer;
    double number;
    bool numeric;
  };
  const Case cases[] = {
      {R"("abc")", "abc", 0, 0, false},
      {R"("")", "", 0, 0, false},
      {R"("12abc")", "12abc", 12, 12, false},
      {R"("  -3.75kg")", "  -3.75kg", -3, -3.75, false},
      {R"(" 42 ")", " 42 ", 42, 42, true},
      {R"("+7")", "+7", 7, 7, true},
      {R"("1e3")", "1e3", 1, 1000, true},
      {R"(".5")", ".5", 0, 0.5, true},
      {R"("1e")", "1e", 1, 1, false},
      {R"("-")", "-", 0, 0, false},
      {R"("nan")", "nan", 0, 0, false},
      {R"("inf")", "inf", 0, 0, false},
      {R"("0x1A")", "0x1A", 0, 0, false},
      {R"("99999999999999999999")", "99999999999999999999", kMaxInt, 1e20, true},
      {R"("-99999999999999999999")", "-99999999999999999999", kMinInt, -1e20, true},
      {"42", "42", 42, 42, true},
      {"-7", "-7", -7, -7, true},
      {"9223372036854775807", "9223372036854775807", kMaxInt, 9223372036854775807.0, true},
      {"12.5", "12.5", 12, 12.5, true},
      {"-12.9", "-12.9", -12, -12.9, true},
      {"3.0", "3", 3, 3, true},
      {"0.1", "0.1", 0, 0.1, true},
      {"1e21", "1e+21", kMaxInt, 1e21, true},
      {"-1e300", "-1e+300", kMinInt, -1e300, true},
      // Beyond int64 and beyond uint64: both become doubles instead of failing the document.
      {"18446744073709551615", "18446744073709551616", kMaxInt, 18446744073709551615.0, true},
      {"123456789012345678901234567890", "1.2345678901234568e+29", kMaxInt, 1.2345678901234568e29,
       true},
      {"true", "1", 1, 1, false},
      {"false", "0", 0, 0, false},
      {"null", "", 0, 0, false},
      {"", "", 0, 0, false},
      {"[1,2]", "", 0, 0, false},
      {R"({"a":1})", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json.empty() ? "missing" : c.json);
    Json v = valueOf(c.json);
    EXPECT_EQ(text(v), c.text);
    EXPECT_EQ(integer(v), c.integer);
    EXPECT_DOUBLE_EQ(number(v), c.number);
    EXPECT_EQ(isNumeric(v), c.numeric);
  }
}

TEST(JsonTest, NumbersBuiltInCodeConvertSafely) {
  EXPECT_EQ(integer(Json(std::nan(""))), 0);
  EXPECT_EQ(integer(Json(std::numeric_limits<double>::infinity())), kMaxInt);
  EXPECT_EQ(integer(Json(-std::numeric_limits<double>::infinity())), kMinInt);
  EXPECT_EQ(integer(Json(9223372036854775808.0)), kMaxInt);
  EXPECT_EQ(integer(Json(-0.99)), 0);
}

TEST(JsonTest, LookupsThroughMissingAndMistypedValuesGiveNull) {
  auto doc = Json::parse(R"({"data":[{"name":"站"}],"msg":"ok","n":null})");
  ASSERT_TRUE(doc);
  const Json& d = *doc;
  EXPECT_EQ(text(d["data"][0]["name"]), "站");
  EXPECT_TRUE(d["data"][5]["name"].isNull());
  EXPECT_TRUE(d["msg"]["x"][0].isNull());
  EXPECT_TRUE(d["nope"]["deeper"].isNull());
  EXPECT_TRUE(has(d, "n"));
  EXPECT_FALSE(has(d, "nope"));
  EXPECT_FALSE(has(d["data"], "name"));
  EXPECT_TRUE(object(d["data"]).isObject());
  EXPECT_EQ(object(d["data"]).size(), 0u);
  EXPECT_EQ(array(d["data"]).size(), 1u);
  EXPECT_TRUE(array(d["msg"]).isArray());
  EXPECT_EQ(array(d["msg"]).size(), 0u);
  EXPECT_EQ(d["msg"].asInteger(), 0);
  EXPECT_TRUE(d["data"].asString().empty());
}

TEST(JsonTest, MalformedDocumentsAreRefusedWithAReason) {
  const std::string cases[] = {
      "",
      "   ",
      R"({"a":)",
      "[1,2,]",
      R"({"a":1} x)",
      "{'a':1}",
      "\"\xff\"",
      R"("\ud83d")",
      "1e400",
      "NaN",
      std::string("2\0garbage", 9),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c);
    std::string error;
    EXPECT_FALSE(Json::parse(c, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonTest, BothParsersStopAtTheSameDepthWithAReason) {
  auto nested = [](std::size_t depth, bool objects, const std::string& leaf) {
    std::string prefix, suffix;
    for (std::size_t i = 0; i < depth; ++i) {
      prefix += objects ? R"({"k":)" : "[";
      suffix += objects ? '}' : ']';
    }
    return prefix + leaf + suffix;
  };
  std::size_t deepest = 0;
  while (Json::parse(nested(deepest + 1, false, "1"))) ++deepest;
  EXPECT_GT(deepest, 500u);
  // An integer beyond 64 bits sends a document to the slower fallback parser.
  for (const std::string leaf : {"1", "18446744073709551616"}) {
    struct Case {
      std::size_t depth;
      bool objects;
      bool parses;
    };
    const Case cases[] = {
        {deepest, false, true},
        {deepest, true, true},
        {deepest + 1, true, false},
        {100000, false, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(leaf + " at depth " + std::to_string(c.depth) + (c.objects ? " {" : " ["));
      std::string error;
      EXPECT_EQ(Json::parse(nested(c.depth, c.objects, leaf), &error).has_value(), c.parses);
      if (!c.parses) {
        EXPECT_NE(error.find("deep"), std::string::npos) << error;
      }
    }
  }
}

TEST(JsonTest, DumpEscapesAndRoundTrips) {
  Json v = Json::object({
      {"name", "北京\"朝阳\"\\站"},
      {"ctl", "a\nb\tc\x01"},
      {"emoji", "😀"},
      {"list", Json::array({1, 2.5, 3.0, true, nullptr, "x"})},
      {"empty", Json::object()},
      {"big", Json(std::int64_t{-9007199254740993})},
  });
  const std::string expected =
      R"({"name":"北京\"朝阳\"\\站","ctl":"a\nb\tc\u0001","emoji":"😀",)"
      R"("list":[1,2.5,3.0,true,null,"x"],"empty":{},"big":-9007199254740993})";
  EXPECT_EQ(v.dump(), expected);
  auto back = Json::parse(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
  EXPECT_TRUE((*back)["list"][2].isDouble());
  EXPECT_EQ(Json::array({std::nan(""), 1e300 * 1e300}).dump(), "[null,null]");
  EXPECT_EQ(text((*Json::parse(R"("\u4e2d\ud83d\ude00\/")"))), "中😀/");
}

TEST(JsonTest, DuplicateKeysReadTheLastOneInSmallAndLargeObjects) {
  for (int size : {3, 200}) {
    SCOPED_TRACE(size);
    auto key = [](int i) {
      std::string k = "k";
      k += std::to_string(i);
      return k;
    };
    std::string source = "{";
    for (int i = 0; i < size; ++i) {
      source.append("\"").append(key(i)).append("\":").append(std::to_string(i)).append(",");
    }
    source += R"("k1":"last"})";
    auto doc = Json::parse(source);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->size(), static_cast<std::size_t>(size) + 1);
    EXPECT_EQ(doc->members().front().first, "k0");
    for (int i = 0; i < size; ++i) {
      if (i != 1) {
        EXPECT_EQ(integer((*doc)[key(i)]), i);
      }
    }
    EXPECT_EQ(text((*doc)["k1"]), "last");
    EXPECT_FALSE(doc->has("k"));
    EXPECT_FALSE(doc->has("zz"));
  }
}

TEST(JsonTest, WithReturnsAChangedCopy) {
  Json original = Json::object({{"a", 1}, {"b", 2}});
  Json changed = original.with("a", "x").with("c", 3);
  EXPECT_EQ(original.dump(), R"({"a":1,"b":2})");
  EXPECT_EQ(changed.dump(), R"({"a":"x","b":2,"c":3})");
  EXPECT_EQ(Json().with("k", true).dump(), R"({"k":true})");
}

}  // namespace
}  // namespace foundation
