#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

class Url {
 public:
  static std::optional<Url> parse(std::string_view text);
  static Url fileUrl(const std::string& path);

  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  int port() const { return port_; }  // 0: none
  const std::string& path() const { return path_; }
  const std::string& query() const { return query_; }
  std::vector<std::pair<std::string, std::string>> queryItems() const;
  const std::string& absoluteString() const { return text_; }
  bool isFileUrl() const { return scheme_ == "file"; }
  // Schemes compare without regard to case.
  bool hasScheme(std::string_view scheme) const;

 private:
  std::string text_, scheme_, host_, path_, query_;
  int port_ = 0;
};

std::string percentEscape(std::string_view s);  // RFC 3986 unreserved kept, all else %XX
// %XX decoded (a malformed escape kept as it is); a form's '+' as a space unless `plusAsSpace` is
// false (a URL's path or a text inside another).
std::string percentUnescape(std::string_view s, bool plusAsSpace = true);
using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string formEncode(const FormFields& fields);
FormFields formDecode(std::string_view body);

}  // namespace foundation
