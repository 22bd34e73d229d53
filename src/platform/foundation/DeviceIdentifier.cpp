/*
 * Keeps one vendor identifier per data folder. It is read from the folder's device-id file, made
 * fresh when that file is missing or not a well-formed UUID, and written back through a temporary
 * file and a rename. A process-wide mutex guards a cache tagged with the folder it came from, so a
 * change of data folder reads again. A test override wins over both and is cleared through a reset
 * registered with ProcessState's Values stage.
 */
#include "platform/foundation/DeviceIdentifier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>

#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Settings.h"

namespace foundation {

namespace {

struct State {
  std::mutex mutex;
  std::string forTesting;
  std::string cached;
  std::string cachedDir;  // the data folder `cached` belongs to
};

State& state() {
  static State* s = new State();
  return *s;
}

const ProcessState::Registrar registrar(ProcessState::Stage::Values,
                                        [] { DeviceIdentifier::setForTesting(""); });

// Accepts only the 8-4-4-4-12 layout with dashes at offsets 8, 13, 18 and 23; hex digits of either
// case pass.
bool looksLikeUuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string readIdentifier(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return "";
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  // A malformed line reads as no identifier, so the caller makes a new one and writes it over the
  // file.
  return looksLikeUuid(line) ? line : "";
}

// Written through a temporary file and a rename, so a crash never leaves half an identifier.
bool writeIdentifier(const std::string& dir, const std::string& id) {
  std::string temp = dir + "/device-id.XXXXXX";
  // mkstemp replaces the XXXXXX in the string itself, which is why the buffer is passed mutable.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const std::string content = id + "\n";
  // The mode is narrowed before any content is written; a short write or a failed sync counts as
  // failure.
  const bool written =
      ::fchmod(fd, 0600) == 0 &&
      ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
      ::fsync(fd) == 0;
  ::close(fd);
  // On any failure the temporary file is removed so no stray device-id.* files pile up.
  if (!written || ::rename(temp.c_str(), (dir + "/device-id").c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string DeviceIdentifier::identifierForVendor() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // A test override is returned without reading or writing the folder.
  if (!s.forTesting.empty()) return s.forTesting;
  const std::string dir = Settings::current().dataDir;
  // The cache only answers for the folder it was read from.
  if (!s.cached.empty() && s.cachedDir == dir) return s.cached;
  std::string id = dir.empty() ? "" : readIdentifier(dir + "/device-id");
  if (id.empty()) {
    id = makeUuid();
    // Without a file the identifier still holds for this run; the next run makes a new one.
    if (dir.empty() || !writeIdentifier(dir, id)) {
      Log::warning("DeviceIdentifier: cannot store the identifier in " + dir + ": " +
                   std::strerror(errno));
    }
  }
  s.cached = id;
  s.cachedDir = dir;
  return id;
}

void DeviceIdentifier::setForTesting(const std::string& id) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.forTesting = id;
  s.cached.clear();
  s.cachedDir.clear();
}

std::string DeviceIdentifier::makeUuid() {
  // One random_device shared by all callers, guarded by its own mutex.
  static std::mutex mutex;
  static std::random_device device;
  std::array<unsigned char, 16> bytes;
  {
    std::lock_guard lock(mutex);
    // Four draws fill the sixteen bytes, each giving its low four bytes, least significant first.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      const unsigned int r = device();
      for (std::size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(r >> (8 * k));
    }
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  // 32 hex digits, 4 dashes and the terminating NUL make 37.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace foundation
