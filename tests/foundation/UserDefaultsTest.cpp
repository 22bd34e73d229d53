/*
 * Exercises the persistent key-value store and the device identifier, each test in a fresh
 * temporary folder with log warnings captured through a replaced sink. The store is loaded from
 * the folder, changed, flushed and then reloaded by a second instance. This shows what reaches
 * disk, how an unparsable file is set aside, and which leftover temporary files loading deletes.
 * The identifier test points the current settings at the same folder and checks the UUID's layout
 * and its owner-only file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/DeviceIdentifier.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;

// SetUp keeps every line of Warning level or higher. TearDown restores the earlier sink before
// removing the folder, so later tests log as before.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmorta-defaults-XXXXXX").string();
    // mkdtemp fills in the XXXXXX suffix in place, so pattern holds the created path afterwards. A
    // null return is a fatal failure in SetUp, and the test body then does not run.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    previousSink = Log::setSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    Log::setSink(previousSink);
    fs::remove_all(dir);
  }

  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& path, const std::string& content) {
    std::ofstream(path) << content;
  }
  // Masking with 0777 keeps only the permission bits, so 0600 means owner read and write with
  // nothing for group or others.
  static unsigned mode(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return st.st_mode & 0777;
  }

  std::string dir;
  std::vector<std::string> warnings;
  Log::Sink previousSink;
};

using UserDefaultsTest = DataFolderTest;

TEST_F(UserDefaultsTest, ValuesSurviveAReloadInAnOwnerOnlyFile) {
  const fs::path file = fs::path(dir) / "defaults.json";
  write(file, "{}");
  // The file starts out readable by everyone, so the later 0600 check shows that saving narrows
  // the mode rather than keeping it.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  {
    UserDefaults defaults;
    defaults.load(dir);
    defaults.setBool("YESORNO", true);
    defaults.setString("userPhone", "13800000000");
    defaults.setString("note", "");
    defaults.setString("name", "张三 \"quoted\"");
    defaults.setObject("userDic", Json::object({{"id", 7}}));
    defaults.setString("tabbarDate", "2024-12-31");
    // A key set and then removed before synchronize must be missing after the reload, not stored
    // as empty.
    defaults.removeObjectForKey("tabbarDate");
    EXPECT_TRUE(defaults.synchronize());
  }
  EXPECT_EQ(mode(file), 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
      << "no temporary file is left behind";

  UserDefaults reloaded;
  reloaded.load(dir);
  EXPECT_TRUE(reloaded.boolForKey("YESORNO"));
  EXPECT_FALSE(reloaded.boolForKey("neverWritten"));
  EXPECT_EQ(reloaded.stringForKey("userPhone"), "13800000000");
  EXPECT_EQ(reloaded.stringForKey("note"), "");
  EXPECT_EQ(reloaded.stringForKey("neverWritten"), std::nullopt);
  EXPECT_EQ(reloaded.stringForKey("tabbarDate"), std::nullopt);
  EXPECT_EQ(reloaded.stringForKey("name"), "张三 \"quoted\"");
  EXPECT_EQ(integer(reloaded.objectForKey("userDic")["id"]), 7);
  EXPECT_TRUE(reloaded.objectForKey("neverWritten").isNull());

  // Keys come out in alphabetical order, and userDic is nested one four-space indent deeper. The
  // digit-only string is shown bare, while the empty string and the text with spaces and quotes
  // are quoted, with the inner quotes escaped.
  EXPECT_EQ(reloaded.description(),
            "{\n"
            "    YESORNO = 1;\n"
            "    name = \"张三 \\\"quoted\\\"\";\n"
            "    note = \"\";\n"
            "    userDic = {\n"
            "        id = 7;\n"
            "    };\n"
            "    userPhone = 13800000000;\n"
            "}");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(UserDefaultsTest, UnreadableFileIsMovedAsideAndLoggedAndTheAppStartsEmpty) {
  const fs::path file = fs::path(dir) / "defaults.json";
  // The three contents are truncated JSON, a top-level array instead of an object, and bytes that
  // are not JSON. Each must be renamed to defaults.json.corrupt, with exactly one warning that
  // names it.
  for (const std::string content : {"{\"userPhone\": \"138", "[\"an array\"]", "\x01\x02"}) {
    SCOPED_TRACE(content);
    warnings.clear();
    write(file, content);
    UserDefaults defaults;
    defaults.load(dir);
    EXPECT_EQ(defaults.stringForKey("userPhone"), std::nullopt);
    EXPECT_EQ(read(fs::path(dir) / "defaults.json.corrupt"), content);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("defaults.json.corrupt"), std::string::npos);

    // No synchronize call is made here, yet a new instance loading the same folder must already
    // see the value.
    defaults.setString("userPhone", "139");
    UserDefaults reloaded;
    reloaded.load(dir);
    EXPECT_EQ(reloaded.stringForKey("userPhone"), "139");
  }
}

TEST_F(UserDefaultsTest, LoadingRemovesTemporaryFilesOfUnfinishedWritesOnly) {
  const fs::path folder = dir;
  write(folder / "defaults.json", R"({"userPhone":"138"})");
  // Only a regular, unlocked file named defaults.json plus a dot and six letters or digits counts
  // as an unfinished write. Each entry in others breaks one of those conditions: the length, a
  // hyphen, the prefix, a fixed suffix, being a directory, being a symlink, or a held lock.
  const std::vector<std::string> leftovers = {"defaults.json.Ab3xY9", "defaults.json.000000"};
  for (const auto& name : leftovers) write(folder / name, R"({"userPhone":)");
  const std::vector<std::string> others = {"defaults.json.corrupt", "defaults.json.tmp",
                                           "defaults.json.Ab3xY",   "defaults.json.Ab3xY9z",
                                           "defaults.json.Ab-xY9",  "device-id.Ab3xY9",
                                           "xdefaults.json.Ab3xY9", "defaults.json.Busy12"};
  for (const auto& name : others) write(folder / name, name);
  fs::create_directory(folder / "defaults.json.Dir123");
  fs::create_symlink("defaults.json.tmp", folder / "defaults.json.Lnk123");
  // One that another process is still writing: its writer holds the lock.
  const int busy = ::open((folder / "defaults.json.Busy12").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(busy, 0);
  // The lock is held until load has returned, so load must leave this file in place.
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);

  UserDefaults defaults;
  defaults.load(dir);
  ::close(busy);

  EXPECT_EQ(defaults.stringForKey("userPhone"), "138");
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
  for (const auto& name : others) EXPECT_EQ(read(folder / name), name) << name;
  EXPECT_TRUE(fs::is_directory(folder / "defaults.json.Dir123"));
  EXPECT_TRUE(fs::is_symlink(folder / "defaults.json.Lnk123"));
  EXPECT_EQ(read(folder / "defaults.json"), R"({"userPhone":"138"})");
  EXPECT_TRUE(warnings.empty());
}

using DeviceIdentifierTest = DataFolderTest;

TEST_F(DeviceIdentifierTest, IsARandomUuidKeptInItsOwnFile) {
  Settings settings;
  settings.dataDir = dir;
  Settings::setCurrent(settings);
  // Clearing the override makes identifierForVendor read or create the file instead of returning a
  // fixed string.
  DeviceIdentifier::setForTesting("");

  const std::string id = DeviceIdentifier::identifierForVendor();
  ASSERT_EQ(id.size(), 36u);
  // Positions 8, 13, 18 and 23 are the hyphens of the 8-4-4-4-12 layout. Position 14 holds the
  // version digit and position 19 the variant digit.
  for (std::size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
  EXPECT_EQ(id[14], '4') << "version 4";
  EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos) << "RFC 4122 variant";
  EXPECT_NE(DeviceIdentifier::makeUuid(), DeviceIdentifier::makeUuid());

  const fs::path file = fs::path(dir) / "device-id";
  EXPECT_EQ(read(file), id + "\n");
  EXPECT_EQ(mode(file), 0600u);
  EXPECT_FALSE(fs::exists(fs::path(dir) / "defaults.json"));

  DeviceIdentifier::setForTesting("");  // forgets the cached one: read back from the file
  EXPECT_EQ(DeviceIdentifier::identifierForVendor(), id);
  DeviceIdentifier::setForTesting("TEST-ID");
  EXPECT_EQ(DeviceIdentifier::identifierForVendor(), "TEST-ID");
  DeviceIdentifier::setForTesting("");
  // Resetting the override and the settings keeps later tests away from this folder and its cached
  // identifier.
  Settings::setCurrent(Settings{});
}

}  // namespace
}  // namespace foundation
