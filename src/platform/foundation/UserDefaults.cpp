#include "platform/foundation/UserDefaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace foundation {

namespace {

constexpr const char* kFileName = "/defaults.json";
// A write goes to "defaults.json.XXXXXX" first, the six X filled by mkstemp with ASCII letters and
// digits.
constexpr std::string_view kTemporaryPrefix = "defaults.json.";
constexpr std::size_t kTemporarySuffixLength = 6;

bool isTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporarySuffixLength ||
      !name.starts_with(kTemporaryPrefix)) {
    return false;
  }
  return std::all_of(name.begin() + kTemporaryPrefix.size(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// A write killed before its rename leaves its temporary file behind, and nothing else would ever
// remove it. Only our own regular files go; a writer holds a lock on its temporary file until the
// rename, so one that another process is still writing stays.
void removeLeftoverTemporaries(const std::string& dir) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return;
  const int folderFd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (!isTemporaryName(name)) continue;
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;  // a symbolic link, or not ours to read
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(folderFd, name.c_str(), 0) == 0) {
      Log::info("UserDefaults: removed " + dir + "/" + name + ", left by an unfinished write");
    }
    ::close(fd);
  }
  ::closedir(folder);
}

// The platform prints a string bare when it is a plain word and quoted otherwise.
bool isPlainWord(const std::string& s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
           c == '/' || c == ':' || c == '-';
  });
}

std::string quoted(const std::string& s) {
  if (isPlainWord(s)) return s;
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

void describe(const Json& v, int depth, std::string& out) {
  const std::string indent(4 * static_cast<std::size_t>(depth + 1), ' ');
  const std::string closing(4 * static_cast<std::size_t>(depth), ' ');
  switch (v.type()) {
    case Json::Type::Object: {
      std::vector<const Json::Member*> members;
      for (const auto& m : v.members()) members.push_back(&m);
      std::sort(members.begin(), members.end(),
                [](const Json::Member* a, const Json::Member* b) { return a->first < b->first; });
      out += "{\n";
      for (const Json::Member* m : members) {
        out += indent + quoted(m->first) + " = ";
        describe(m->second, depth + 1, out);
        out += ";\n";
      }
      out += closing + "}";
      break;
    }
    case Json::Type::Array: {
      out += "(\n";
      const auto& items = v.items();
      for (std::size_t i = 0; i < items.size(); ++i) {
        out += indent;
        describe(items[i], depth + 1, out);
        out += i + 1 < items.size() ? ",\n" : "\n";
      }
      out += closing + ")";
      break;
    }
    case Json::Type::Null:
      out += "<null>";
      break;
    case Json::Type::String:
      out += quoted(v.asString());
      break;
    default:
      out += quoted(text(v));
      break;
  }
}

}  // namespace

UserDefaults& UserDefaults::standard() {
  static UserDefaults* defaults = [] {
    auto* d = new UserDefaults();
    d->load(Settings::current().dataDir);
    return d;
  }();
  return *defaults;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Json& v = values_[key];
  if (v.isBool()) return v.asBool();
  if (v.isNumber()) return number(v) != 0;
  // A string answers as the platform reads it: a leading "Y", "y", "T", "t" or a non-zero number.
  if (v.isString()) {
    const std::string& s = v.asString();
    if (!s.empty() && (s[0] == 'Y' || s[0] == 'y' || s[0] == 'T' || s[0] == 't')) return true;
    return integer(v) != 0;
  }
  return false;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const Json& v = values_[key];
  // Numbers and booleans read back as their text, as on the phone; containers are not strings.
  if (v.isString() || v.isNumber() || v.isBool()) return text(v);
  return std::nullopt;
}

Json UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_[key];
}

void UserDefaults::setBool(const std::string& key, bool value) {
  setObject(key, Json(value));
}

void UserDefaults::setString(const std::string& key, const std::string& value) {
  setObject(key, Json(value));
}

void UserDefaults::setObject(const std::string& key, const Json& value) {
  if (value.isNull()) {
    removeObjectForKey(key);
    return;
  }
  std::lock_guard lock(mutex_);
  if (values_.has(key) && values_[key] == value) return;
  values_ = values_.with(key, value);
  writeLocked();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (!values_.has(key)) return;
  std::vector<Json::Member> kept;
  for (const auto& m : values_.members()) {
    if (m.first != key) kept.push_back(m);
  }
  values_ = Json::object(std::move(kept));
  writeLocked();
}

bool UserDefaults::synchronize() {
  std::lock_guard lock(mutex_);
  // Every change is written when it is made; only a write that failed is tried again.
  return !unsaved_ || writeLocked();
}

std::string UserDefaults::description() const {
  std::lock_guard lock(mutex_);
  std::string out;
  describe(values_, 0, out);
  return out;
}

void UserDefaults::load(const std::string& dataDir) {
  std::lock_guard lock(mutex_);
  path_ = dataDir.empty() ? "" : dataDir + kFileName;
  values_ = Json::object();
  unsaved_ = false;
  if (path_.empty()) return;
  removeLeftoverTemporaries(dataDir);
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first run
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  std::string error;
  auto json = Json::parse(buffer.str(), &error);
  if (json && json->isObject()) {
    values_ = *json;
    return;
  }
  // Kept for a person to look at; the app starts over with empty defaults.
  const std::string aside = path_ + ".corrupt";
  const bool moved = ::rename(path_.c_str(), aside.c_str()) == 0;
  Log::error("UserDefaults: " + path_ + " is unreadable (" + (json ? "not an object" : error) +
             "); " + (moved ? "moved to " + aside : "could not move it aside"));
}

bool UserDefaults::writeLocked() {
  unsaved_ = true;
  if (path_.empty()) return false;
  const std::string dir = path_.substr(0, path_.rfind('/'));
  ::mkdir(dir.c_str(), 0700);
  std::string temp = path_ + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    Log::error("UserDefaults: cannot write in " + dir + ": " + std::strerror(errno));
    return false;
  }
  // Held until the file is renamed (closing releases it): another process loading this folder
  // meanwhile leaves the file alone.
  (void)::flock(fd, LOCK_EX | LOCK_NB);
  const std::string content = values_.dump();
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0 && ::rename(temp.c_str(), path_.c_str()) == 0;
  const int failure = errno;
  ::close(fd);
  if (!ok) {
    Log::error("UserDefaults: cannot write " + path_ + ": " + std::strerror(failure));
    ::unlink(temp.c_str());
    return false;
  }
  unsaved_ = false;
  return true;
}

}  // namespace foundation
