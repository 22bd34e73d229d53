#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace foundation {

// The standard user defaults: bool, string and JSON values by key, kept as a JSON file in the data
// folder ("defaults.json", mode 0600, written through a temporary file and a rename).
class UserDefaults {
 public:
  static UserDefaults& standard();

  bool boolForKey(const std::string& key) const;  // missing: false
  std::optional<std::string> stringForKey(const std::string& key) const;  // missing: nothing
  Json objectForKey(const std::string& key) const;  // missing: null

  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);
  void setObject(const std::string& key, const Json& value);
  void removeObjectForKey(const std::string& key);

  // Writes the file now. Setters also write, so this never loses data; it exists because screens
  // call it.
  bool synchronize();

  std::string description() const;

  // Points the standard defaults at a (new) data folder and loads what is there. A corrupt file is
  // moved aside as "defaults.json.corrupt" and logged.
  void load(const std::string& dataDir);

 private:
  std::string path_;
  Json values_ = Json::object();
};

}  // namespace foundation
