/*
 * Parses URL text into scheme, host, port, path and query, and converts to and from
 * percent-escapes. parse strips the fragment, keeps the query raw, reads the authority only after
 * "//" (dropping any user info), and decodes the path. fileUrl works the other way, keeping the
 * raw path and escaping the text. Form bodies share the same escape and pair-splitting helpers;
 * only form decoding reads '+' as a space.
 */
#include "platform/foundation/Url.h"

#include <algorithm>
#include <cctype>

namespace foundation {

namespace {

bool isUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// -1 marks a byte that is not a hex digit, and the caller then keeps the '%' as it is.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A malformed escape ("%zz", a lone "%") is kept as it is.
std::string unescape(std::string_view s, bool plusAsSpace) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Both digits must be present: "%4" at the end of the text is copied as is.
    if (c == '%' && i + 2 < s.size()) {
      int high = hexValue(s[i + 1]), low = hexValue(s[i + 2]);
      if (high >= 0 && low >= 0) {
        // "%2F" gives 2*16+15 = 47, which is '/'. Any byte can result, including '\0'.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(plusAsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

// Keeps the unreserved bytes and those in `alsoKept`, and turns every other byte into uppercase
// %XX. The reserve covers the worst case of three bytes out per byte in. Example: "a b" gives
// "a%20b".
std::string escape(std::string_view s, std::string_view alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size() * 3);
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    if (isUnreserved(u) || alsoKept.find(c) != std::string_view::npos) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // The high nibble first, then the low one: 0xE9 gives "%E9".
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  return out;
}

// "a=1&b&c=3" into pairs; empty pieces are skipped and a piece without '=' has an empty value.
std::vector<std::pair<std::string, std::string>> splitPairs(std::string_view s, bool plusAsSpace) {
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!s.empty()) {
    std::size_t amp = s.find('&');
    std::string_view piece = s.substr(0, amp);
    // After the last piece, s becomes empty, which ends the loop; "a&&b&" yields only a and b.
    s = amp == std::string_view::npos ? std::string_view() : s.substr(amp + 1);
    if (piece.empty()) continue;
    std::size_t eq = piece.find('=');
    // Only the first '=' splits, so "a=b=c" gives the key "a" and the value "b=c".
    std::string_view key = piece.substr(0, eq);
    std::string_view value =
        eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    pairs.emplace_back(unescape(key, plusAsSpace), unescape(value, plusAsSpace));
  }
  return pairs;
}

bool validScheme(std::string_view scheme) {
  // A scheme starts with a letter and goes on with letters, digits, '+', '-' or '.'.
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  // The scheme is everything before the first colon, so text with no colon, or with an invalid
  // first part, has no URL.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !validScheme(text.substr(0, colon))) return std::nullopt;
  for (char c : text) {
    // Control bytes, spaces and DEL are refused anywhere in the text, the fragment included.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::nullopt;
  }
  Url url;
  url.text_ = std::string(text);
  url.scheme_ = std::string(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  // The fragment is cut first, so a '?' inside it does not start a query.
  if (std::size_t hash = rest.find('#'); hash != std::string_view::npos)
    rest = rest.substr(0, hash);
  if (std::size_t question = rest.find('?'); question != std::string_view::npos) {
    url.query_ = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  // A host is read only after "//": "mailto:a@b" has no host, and its path is "a@b".
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    // Everything up to the last '@' is user info and is dropped.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      authority.remove_prefix(at + 1);
    }
    std::string_view host = authority, port;
    // A bracketed host is stored without its brackets; after ']' only ":port" may follow.
    if (!authority.empty() && authority.front() == '[') {
      std::size_t close = authority.find(']');
      if (close == std::string_view::npos) return std::nullopt;
      host = authority.substr(1, close - 1);
      std::string_view after = authority.substr(close + 1);
      if (!after.empty()) {
        if (after.front() != ':') return std::nullopt;
        port = after.substr(1);
      }
    } else if (std::size_t c = authority.rfind(':'); c != std::string_view::npos) {
      host = authority.substr(0, c);
      port = authority.substr(c + 1);
    }
    // An empty port, as in "h:", leaves port_ at 0, the same as no port at all.
    if (!port.empty()) {
      // At most five digits, so value cannot overflow; "99999" passes here and is refused below.
      if (port.size() > 5) return std::nullopt;
      int value = 0;
      for (char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
      }
      if (value > 65535) return std::nullopt;
      url.port_ = value;
    }
    url.host_ = std::string(host);
  }
  // The path is decoded with '+' kept as a plus; text_ and query_ stay as they were given.
  url.path_ = unescape(rest, false);
  return url;
}

Url Url::fileUrl(const std::string& path) {
  Url url;
  url.scheme_ = "file";
  url.path_ = path;
  url.text_ = "file://" + escape(path, "/");
  return url;
}

// '+' stays a plus here: in a URL it is a literal character, and signed callback URLs rely on it.
std::vector<std::pair<std::string, std::string>> Url::queryItems() const {
  // The raw query is split at '&' and each key and value is decoded on its own.
  return splitPairs(query_, false);
}

std::string percentEscape(std::string_view s) {
  return escape(s, "");
}

std::string percentUnescape(std::string_view s, bool plusAsSpace) {
  return unescape(s, plusAsSpace);
}

// Spaces become "%20" and '+' becomes "%2B", so formDecode reads the value back unchanged.
std::string formEncode(const FormFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    if (!out.empty()) out.push_back('&');
    out += percentEscape(key);
    out.push_back('=');
    out += percentEscape(value);
  }
  return out;
}

FormFields formDecode(std::string_view body) {
  return splitPairs(body, true);
}

// The lengths are compared first, then the bytes one by one without regard to case: "HTTPS"
// matches "https".
bool Url::hasScheme(std::string_view scheme) const {
  return scheme_.size() == scheme.size() &&
         std::equal(scheme_.begin(), scheme_.end(), scheme.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace foundation
