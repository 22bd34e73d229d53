/*
 * Tests ScanModel. getScanDic fills the record's text fields from a JSON dictionary, replacing
 * everything on each call. The two static serial helpers read a pile serial from index 5, counted
 * in UTF-16 units.
 */
#include <gtest/gtest.h>

#include "charging/ScanModel.h"

namespace velmorta {
namespace {

// Dereferences the parse result without a check, so every input here must be valid JSON.
foundation::Json parse(const char* text) {
  return *foundation::Json::parse(text);
}

TEST(ScanModelTest, FillsEveryFieldFromItsKeyAsReceived) {
  ScanModel record;
  // Numbers become text (12 gives "12", 31.5 gives "31.5"), and some keys land in differently
  // named fields: pileSN in pileId, pileTypeCN in pileType.
  record.getScanDic(parse(R"({"stationId":12,"stationName":"东站","pileSN":"ABCD_AC00001",
      "pileName":"1号桩","pileTypeCN":"交流","voltageMax":220,"voltageMin":"180",
      "pileStatusCN":"空闲中","manufacturer":"星星","electricCurrentMax":31.5})"));
  EXPECT_EQ(record.stationId, "12");
  EXPECT_EQ(record.stationName, "东站");
  EXPECT_EQ(record.pileId, "ABCD_AC00001");
  EXPECT_EQ(record.pileName, "1号桩");
  EXPECT_EQ(record.pileType, "交流");
  EXPECT_EQ(record.voltageMax, "220");
  EXPECT_EQ(record.voltageMin, "180");
  EXPECT_EQ(record.pileStatus, "空闲中");
  EXPECT_EQ(record.manufacture, "星星");
  EXPECT_EQ(record.electricCurMax, "31.5");
}

TEST(ScanModelTest, EveryFillReplacesAllFields) {
  ScanModel record;
  record.getScanDic(parse(R"({"stationId":"1","pileName":"a","pileSN":"ABCD_AC00001"})"));
  // A fill that has only pileName clears every other field to "".
  record.getScanDic(parse(R"({"pileName":"b"})"));
  EXPECT_EQ(record.pileName, "b");
  EXPECT_EQ(record.stationId, "");
  EXPECT_EQ(record.pileId, "");

  // Not a dictionary at all: an empty record, never a crash.
  for (const char* notObject : {"null", "\"text\"", "[1,2]", "7"}) {
    SCOPED_TRACE(notObject);
    // The record is refilled before each non-object, so the empty fields can only come from that
    // fill.
    record.getScanDic(parse(R"({"pileName":"c","voltageMax":1})"));
    record.getScanDic(parse(notObject));
    EXPECT_EQ(record.pileName, "");
    EXPECT_EQ(record.voltageMax, "");
  }
}

TEST(ScanModelTest, SerialRuleReadsIndexFiveInUtf16Units) {
  struct Case {
    const char* serial;
    bool ac;
    const char* shortLabel;
  };
  // isACSerial needs an uppercase 'A' at index 5. shortLabel takes up to 7 units from index 5, and
  // is "" when the serial is shorter than 6 units. In the emoji case the emoji takes units 0–1, so
  // the 'A' is still at index 5.
  const Case cases[] = {
      {.serial = "ABCD_AC00001", .ac = true, .shortLabel = "AC00001"},
      {.serial = "ABCD_ac00001", .shortLabel = "ac00001"},
      {.serial = "ABCD_DC00002", .shortLabel = "DC00002"},
      {.serial = "ABC", .shortLabel = ""},
      {.serial = "", .shortLabel = ""},
      {.serial = "ABCD_", .shortLabel = ""},
      {.serial = "ABCD_A", .ac = true, .shortLabel = "A"},
      {.serial = "ABCD_AC00001XYZ", .ac = true, .shortLabel = "AC00001"},
      // A character outside the basic plane takes two units: index 5 is the "A".
      {.serial = "😀CD_AC00001", .ac = true, .shortLabel = "AC00001"},
      // Index 5 falls inside a pair: no "A" there, and the label starts mid-pair.
      {.serial = "ABCD😀AC0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serial);
    EXPECT_EQ(ScanModel::isACSerial(c.serial), c.ac);
    // A null shortLabel skips the label check; the mid-pair case is only checked for isACSerial.
    if (c.shortLabel) {
      EXPECT_EQ(ScanModel::shortLabel(c.serial), c.shortLabel);
    }
  }
}

}  // namespace
}  // namespace velmorta
