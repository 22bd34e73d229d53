/*
 * Checks how station items in the service's JSON become records, and that every path to a record
 * agrees: MapModel and ListModel built from a parsed item, StationTable built from a parsed data
 * array, and StationDecoder reading a whole answer body. Each test installs Settings with a fixed
 * image base URL, because picture paths are built on it, and puts default Settings back
 * afterwards. The map cases are joined into one answer body, so the typed decode and the tree path
 * see them in the same order and can be compared row by row. Further tests cover refilling a
 * record, list counts, refused bodies, answers decoded one after another, and name search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/foundation/Settings.h"
#include "stations/ListModel.h"
#include "stations/MapModel.h"
#include "stations/StationDecoder.h"
#include "stations/StationTable.h"

namespace velmorta {
namespace {

using foundation::Json;

// The largest int64. An integer too large for it, like the 30-digit STATION_ID below, is expected
// to clamp to this value.
constexpr std::int64_t kMaxInteger = std::numeric_limits<std::int64_t>::max();

class StationRecordsTest : public ::testing::Test {
 protected:
  // Every expected picturePath begins with this base and a slash, so the base must be current
  // before any record is built.
  StationRecordsTest() {
    foundation::Settings settings;
    settings.imageBaseUrl = "http://images.test:8080/image";
    foundation::Settings::setCurrent(settings);
  }
  // Restores default Settings so the image base does not leak into other tests.
  ~StationRecordsTest() override { foundation::Settings::setCurrent(foundation::Settings()); }

  // The text is expected to be valid JSON; a parse failure is reported with the text, and an empty
  // Json is returned so the test can go on.
  static Json parse(const std::string& text) {
    auto json = Json::parse(text);
    EXPECT_TRUE(json) << text;
    return json ? *json : Json();
  }
};

// What MapModel keeps of an item; the typed decode of the same item must give the same record.
struct MapCase {
  // Passed to SCOPED_TRACE so that a failing expectation names its case.
  const char* name;
  std::string item;
  MapModel expected;
};

// The record an item leaves when only name and coordinates are read: every other field keeps its
// default, and picturePath is the bare image base with its slash, as for an item without
// PICTURE_PATH.
MapModel model(std::string name, double latitude, double longitude, bool located) {
  MapModel m;
  m.stationsName = std::move(name);
  m.latitude = latitude;
  m.longitude = longitude;
  m.located = located;
  m.picturePath = "http://images.test:8080/image/";
  return m;
}

const std::vector<MapCase>& mapCases() {
  // Built once on the first call and kept, so the joined body and the per-item loop index the same
  // cases in the same order.
  static const std::vector<MapCase> cases = [] {
    std::vector<MapCase> out;
    MapModel full = model("文三路站", 30.2803, 120.1301, true);
    full.location = "杭州市文三路398号";
    full.pileCount = "6";
    full.stationId = 7;
    full.companyBelong = "Y";
    full.picturePath = "http://images.test:8080/image/a.png";
    full.operate = "沐橙充电";
    full.alert = "扫码即充";
    full.ac_count = "4";
    full.dc_count = "2";
    full.timeStart = "00:00";
    full.timeEnd = "24:00";
    full.star = 4;
    // ISOPEN and VACANT_COUNT are sent but have no place in the expected record. PILE_COUNT 6 and
    // AC_COUNT 4 arrive as numbers and are kept as the texts "6" and "4".
    out.push_back({"every key as the service sends it",
                   R"({"STATION_ID":7,"STATION_NAME":"文三路站","LOCATION":"杭州市文三路398号",
                       "LATITUDE":30.2803,"LONGITUDE":120.1301,"PILE_COUNT":6,"AC_COUNT":4,
                       "DC_COUNT":"2","COMPANY_BELONG":"Y","ISOPEN":"Y","PICTURE_PATH":"a.png",
                       "OPERATORS":"沐橙充电","ALERT":"扫码即充","OPEN_TIME_START":"00:00",
                       "OPEN_TIME_END":"24:00","START":4,"VACANT_COUNT":3})",
                   full});
    MapModel texts = model("站", 39.91, 116.4, true);
    texts.stationId = 12;
    texts.star = 2;
    texts.pileCount = "6.5";
    texts.ac_count = "1";
    texts.dc_count = "0";
    // A coordinate text may carry surrounding spaces (" 116.4 " gives 116.4). "12abc" and "2星"
    // give their leading integers 12 and 2, 6.5 stays the text "6.5", and true and false become
    // "1" and "0".
    out.push_back({"numbers as texts and texts as numbers",
                   R"({"STATION_NAME":"站","LATITUDE":"39.91","LONGITUDE":" 116.4 ",
                       "STATION_ID":"12abc","START":"2星","PILE_COUNT":6.5,"AC_COUNT":true,
                       "DC_COUNT":false})",
                   texts});
    // With no coordinates sent, the record is not located.
    out.push_back({"nothing at all", "{}", model("", 0, 0, false)});
    out.push_back({"nulls are empty, never (null)",
                   R"({"STATION_NAME":null,"LATITUDE":null,"LONGITUDE":null,"ALERT":null,
                       "START":null})",
                   model("", 0, 0, false)});
    // The number sent as LONGITUDE is still read as 2, while the array latitude gives 0, so the
    // record stays unlocated.
    out.push_back({"arrays and objects are empty",
                   R"({"STATION_NAME":["a"],"LOCATION":{"x":1},"LATITUDE":[1],"LONGITUDE":2})",
                   model("", 0, 2, false)});
    MapModel clamped = model("123", 0, 0, false);
    clamped.stationId = kMaxInteger;
    clamped.star = std::numeric_limits<std::int64_t>::min();
    // The number 123 becomes the name text "123". The 30-digit id and -1e300 clamp to the int64
    // maximum and minimum.
    out.push_back({"a number as name, huge integers clamped",
                   R"({"STATION_NAME":123,"STATION_ID":123456789012345678901234567890,
                       "START":-1e300})",
                   clamped});
    // More digits than a double holds: both readers round to the same nearest double.
    out.push_back(
        {"long numbers",
         R"({"STATION_NAME":120.3333333333333333333333333333333333333333333333333333333332,
                       "LATITUDE":30.25000000000000000000001,"LONGITUDE":120.1})",
         model("120.33333333333333", 30.25, 120.1, true)});
    // "0x1A" is not read as a number, so the id keeps 0 and the longitude is unread; "nan" is
    // refused as a latitude.
    MapModel nanText = model("", 0, 0, false);
    nanText.stationId = 0;
    out.push_back({"nan and hex are not numbers",
                   R"({"LATITUDE":"nan","LONGITUDE":"0x1A","STATION_ID":"0x1A"})", nanText});
    // 95 is outside the latitude range: the value is kept, but the record is not located.
    out.push_back(
        {"out of range", R"({"LATITUDE":95,"LONGITUDE":120})", model("", 95, 120, false)});
    // The text "1e999" overflows to infinity, which is kept as the latitude but does not count as
    // a place.
    out.push_back({"infinite text", R"({"LATITUDE":"1e999","LONGITUDE":120})",
                   model("", INFINITY, 120, false)});
    // Texts with trailing letters still give their leading numbers, 30.5 and 120.1, yet they leave
    // the record unlocated.
    out.push_back({"trailing letters are no coordinate",
                   R"({"LATITUDE":"30.5N","LONGITUDE":"120.1E"})", model("", 30.5, 120.1, false)});
    // A zero that is sent, as a number or as text, counts as a place, unlike the zero an absent
    // key leaves.
    out.push_back({"zero is a place when it is sent", R"({"LATITUDE":0,"LONGITUDE":"0"})",
                   model("", 0, 0, true)});
    MapModel last = model("后", 0, 0, false);
    // With duplicate keys, the later value wins on every path.
    out.push_back({"a repeated key reads its last value",
                   R"({"STATION_NAME":"前","STATION_NAME":"后"})", last});
    out.push_back({"an escaped key is the same key", R"({"STATION\u005fNAME":"后"})", last});
    // A bare number in the data array still takes a row, empty and unlocated, so row i keeps
    // matching case i.
    out.push_back({"an item that is not an object", "5", model("", 0, 0, false)});
    return out;
  }();
  return cases;
}

// Each case is checked four ways: MapModel from the parsed item, the typed decoder over the joined
// body, and StationTable from the parsed data array must all give the expected record, and
// coordinate(i) must exist exactly when that record is located.
TEST_F(StationRecordsTest, MapRecordsFollowTheCheckedHelpersOnBothPaths) {
  // Wraps the cases in the service's answer shape, with commas only between items, so case i
  // becomes row i.
  std::string body = R"({"msg":"success","success":1,"data":[)";
  for (std::size_t i = 0; i < mapCases().size(); ++i) {
    body += (i ? "," : "") + std::string(mapCases()[i].item);
  }
  body += "]}";
  auto typed = StationDecoder::decode(body);
  ASSERT_TRUE(typed);
  const auto fromTree = StationTable::fromItems(parse(body)["data"]);
  ASSERT_EQ(typed->stations->size(), mapCases().size());
  ASSERT_EQ(fromTree->size(), mapCases().size());
  for (std::size_t i = 0; i < mapCases().size(); ++i) {
    const auto& c = mapCases()[i];
    SCOPED_TRACE(c.name);
    const MapModel initialised = MapModel::initWithDictionary(parse(c.item));
    EXPECT_EQ(initialised, c.expected);
    EXPECT_EQ(typed->stations->record(i), c.expected);
    EXPECT_EQ(fromTree->record(i), c.expected);
    EXPECT_EQ(typed->stations->coordinate(i).has_value(), c.expected.located);
  }
  // The envelope holds the answer's other keys, without data.
  EXPECT_EQ(typed->envelope, parse(R"({"msg":"success","success":1})"));
}

TEST_F(StationRecordsTest, RefillLeavesNothingOfTheEarlierItem) {
  MapModel record = MapModel::initWithDictionary(parse(R"({"ALERT":"限高2米","START":5})"));
  // The second item has only a name, so the ALERT and START set by the first must be gone
  // afterwards.
  record.getDict(parse(R"({"STATION_NAME":"新站"})"));
  EXPECT_EQ(record, model("新站", 0, 0, false));

  ListModel list = ListModel::initWithDictionary(parse(R"({"STATION_NAME":"旧","START":5})"));
  // An array is not an item, so refilling from it leaves a default record holding only the bare
  // image base.
  list.getListModelDict(parse("[1]"));
  EXPECT_EQ(list, ListModel{.picturePath = "http://images.test:8080/image/"});
}

TEST_F(StationRecordsTest, ListRecordsTurnCountsIntoIntegers) {
  // CHARGING_COUNT and FAULTY_COUNT stay texts, while VACANT, AC, DC and START become integers.
  // "4" reads as 4 and 2.9 truncates to 2; unreadable texts and null give 0.
  struct Case {
    const char* name;
    const char* item;
    ListModel expected;
  } cases[] = {
      {"as the service sends them",
       R"({"STATION_ID":3,"STATION_NAME":"站","LOCATION":"路","PICTURE_PATH":"b.jpg",
           "CHARGING_COUNT":1,"FAULTY_COUNT":"0","VACANT_COUNT":2,"LATITUDE":30.1,
           "LONGITUDE":"120.2","OPERATORS":"沐橙","AC_COUNT":"4","DC_COUNT":2.9,"START":5})",
       {.stationId = 3,
        .stationName = "站",
        .location = "路",
        .picturePath = "http://images.test:8080/image/b.jpg",
        .chargCount = "1",
        .faultCount = "0",
        .vacantCount = 2,
        .latitude = 30.1,
        .longitude = 120.2,
        .operate = "沐橙",
        .ac_count = 4,
        .dc_count = 2,
        .star_count = 5,
        .located = true}},
      {"missing and unreadable",
       R"({"VACANT_COUNT":"无","AC_COUNT":null,"START":"三"})",
       {.picturePath = "http://images.test:8080/image/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListModel::initWithDictionary(parse(c.item)), c.expected);
  }
}

TEST_F(StationRecordsTest, DecoderRefusesWhatIsNotAnAnswerObject) {
  // Data that is not an array decodes to an empty table. With two data keys, the last one (one
  // item) makes the table. A leading byte order mark is refused by decode.
  struct Case {
    const char* name;
    std::string body;
    bool decodes;
    std::size_t rows;
  } cases[] = {
      {"not JSON", "<html>", false, 0},
      {"an array", "[1,2]", false, 0},
      {"cut short", R"({"msg":"success","data":[{"STATION_NAME":"a"},)", false, 0},
      {"trailing content", R"({"msg":"success","data":[]} x)", false, 0},
      {"a bad string inside an item", "{\"data\":[{\"STATION_NAME\":\"\\x\"}]}", false, 0},
      {"data that is no array", R"({"msg":"success","data":{"STATION_NAME":"a"}})", true, 0},
      {"the last data counts", R"({"data":[{},{}],"msg":"success","data":[{}]})", true, 1},
      {"byte order mark", "\xEF\xBB\xBF{\"data\":[{}]}", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto result = StationDecoder::decode(c.body, 0, &error);
    EXPECT_EQ(result.has_value(), c.decodes) << error;
    if (result) {
      EXPECT_EQ(result->stations->size(), c.rows);
    } else {
      // Every refusal must come with an error text.
      EXPECT_FALSE(error.empty());
    }
    // The request layer's decoder reads both sizes of answer alike; it also takes the mark.
    for (const bool large : {false, true}) {
      std::string body = c.body;
      // The large variant inserts a 70000-space pad field right after the first brace, so each
      // body is read at over 70000 bytes as well as at its own size.
      if (large) body.insert(body.find('{') + 1, "\"pad\":\"" + std::string(70000, ' ') + "\",");
      std::shared_ptr<const StationTable> stations;
      std::string answerError;
      auto envelope = StationDecoder::decodeAnswer(body, answerError, stations);
      // decodeAnswer accepts a body starting with the three byte-order-mark bytes, where decode
      // refuses it, so for that case an envelope and its one row are expected.
      const bool bom = c.body.rfind("\xEF\xBB\xBF", 0) == 0;
      // Bodies with no brace, like "<html>" and "[1,2]", are skipped because there is nowhere to
      // put the pad.
      if (c.body.find('{') == std::string::npos) continue;  // nothing to pad
      EXPECT_EQ(envelope.has_value(), c.decodes || bom)
          << (large ? "large " : "small ") << answerError;
      if (envelope) {
        EXPECT_EQ(stations->size(), c.rows + (bom ? 1 : 0));
      }
    }
  }
}

// Answer after answer is decoded with the parser kept between them: each table and envelope keeps
// its own texts (escaped ones too, which the parser unescapes into its own buffer), whatever is
// decoded later, and an answer that fails leaves the next one whole.
TEST_F(StationRecordsTest, AnswersDecodedOneAfterAnotherKeepTheirOwnTexts) {
  auto body = [](const std::string& name, int count) {
    std::string out = R"({"msg":")" + name + R"(","data":[)";
    for (int i = 0; i < count; ++i) {
      out += std::string(i ? "," : "") + R"({"STATION_NAME":")" + name + std::to_string(i) +
             R"(","LOCATION":"\u8def)" + name + R"(","LATITUDE":30.5,"LONGITUDE":114.3})";
    }
    return out + "]}";
  };
  auto decode = [](const std::string& text) {
    std::string error;
    std::shared_ptr<const StationTable> stations;
    auto envelope = StationDecoder::decodeAnswer(text, error, stations);
    return std::make_pair(std::move(envelope), std::move(stations));
  };
  // The name is written with escaped quotes, so the decoded msg and names must hold real quote
  // characters.
  const auto first = decode(body(R"(\"A\")", 2000));
  ASSERT_TRUE(first.first && first.second);
  // The B answer cut to its first 70000 bytes ends inside the data array, so it must fail.
  EXPECT_FALSE(decode(body("B", 2000).substr(0, 70000)).first) << "cut short";
  const auto second = decode(body("C", 3000));
  ASSERT_TRUE(second.first && second.second);
  // Read only after the failed and the later decodes, the first answer's texts must still be its
  // own.
  EXPECT_EQ(foundation::text((*first.first)["msg"]), "\"A\"");
  EXPECT_EQ(first.second->size(), 2000u);
  EXPECT_EQ(first.second->name(1999), "\"A\"1999");
  EXPECT_EQ(first.second->location(0), "路\"A\"");
  EXPECT_EQ(second.second->name(2999), "C2999");
  EXPECT_EQ(second.second->location(0), "路C");
}

// search returns row indexes in order. Case is ignored, full-width letters match ASCII in both
// directions, and "cafe" finds "Café Noir". Both equal names, rows 2 and 5, are returned. The
// number name 123 and the empty query match nothing, and a query must sit whole inside one name:
// "慢充沐" spans two names and finds none.
TEST_F(StationRecordsTest, SearchFoldsCaseAndWidthAndSkipsNamesThatAreNoText) {
  const auto table = StationTable::fromItems(parse(R"([
      {"STATION_NAME":"沐橙文三路充电站"},
      {"STATION_NAME":"ＡＢＣ快充站"},
      {"STATION_NAME":"abc慢充"},
      {"STATION_NAME":123},
      {"STATION_NAME":"Café Noir"},
      {"STATION_NAME":"abc慢充"},
      {}])"));
  struct Case {
    const char* text;
    std::vector<std::uint32_t> rows;
  } cases[] = {
      {"abc", {1, 2, 5}}, {"ＡＢＣ", {1, 2, 5}}, {"AbC快", {1}}, {"文三", {0}}, {"充电站", {0}},
      {"站", {0, 1}},     {"cafe", {4}},         {"123", {}},    {"", {}},      {"慢充沐", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(table->search(c.text), c.rows);
  }
}

}  // namespace
}  // namespace velmorta
