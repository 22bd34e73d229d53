#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace foundation {

// The standard user defaults: bool, string and JSON values by key, kept as a JSON file in the data
// folder ("defaults.json", mode 0600, written through a temporary file and a rename). The standard
// one loads from Settings::current().dataDir on first use.
class UserDefaults {
 public:
  static UserDefaults& standard();

  bool boolForKey(const std::string& key) const;  // missing: false
  // missing: nothing; a number or boolean reads as its text.
  std::optional<std::string> stringForKey(const std::string& key) const;
  Json objectForKey(const std::string& key) const;  // missing: null

  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);
  void setObject(const std::string& key, const Json& value);  // null removes the key
  void removeObjectForKey(const std::string& key);

  // Writes what an earlier write failed to save. Setters write at once, so this costs nothing
  // when everything is saved; it exists because screens call it.
  bool synchronize();

  // The platform's dictionary form, keys sorted: "{\n    YESORNO = 1;\n    userPhone = 138...;\n}".
  std::string description() const;

  // Points the standard defaults at a (new) data folder and loads what is there. A corrupt file is
  // moved aside as "defaults.json.corrupt" and logged; temporary files of writes that never
  // finished (the process was killed) are removed.
  void load(const std::string& dataDir);

 private:
  bool writeLocked();

  mutable std::mutex mutex_;
  std::string path_;      // empty until loaded: values stay in memory only
  bool unsaved_ = false;  // the last write failed (or there is no file yet)
  Json values_ = Json::object();
};

}  // namespace foundation
