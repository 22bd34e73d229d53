#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace foundation {

class Json;

enum class LogLevel { Debug, Info, Warning, Error };

// The application log. Every line goes through redact() and is truncated to about 4 KB, so
// answers can be logged without leaking passwords, codes or payment tokens; control characters
// in it (line breaks, NUL) reach the sink escaped ("\n", "\x00"), one line per message. Never log
// request parameters.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void write(LogLevel level, std::string_view message);
  static void debug(std::string_view message) { write(LogLevel::Debug, message); }
  static void info(std::string_view message) { write(LogLevel::Info, message); }
  static void warning(std::string_view message) { write(LogLevel::Warning, message); }
  static void error(std::string_view message) { write(LogLevel::Error, message); }

  // Replaces the sink (default: stderr); an empty sink restores the default. Returns the previous
  // one. Lines reach the sink one at a time; after setSink() returns the old sink gets no more.
  static Sink setSink(Sink sink);
  // Lines below this level are dropped, whatever the sink (default: Info).
  static void setMinimumLevel(LogLevel level);

  // Masks the values of secret keys (password, pwd, rePassword, token, sign, prepayid, noncestr,
  // securityCode, auth_code, ...; any letter case, with or without '_': "authCode", "SIGN") in
  // JSON ("key":"value"), form (key=value) and "key = value;" texts, also where they are
  // percent-encoded in a URL, once or more (a payment result nested in a URL's value, a JSON
  // result encoded), and the user part of a URL ("scheme://user:password@host"). The value
  // becomes "***". A URL still percent-encoded after kMaxDecodings decodings is masked whole.
  static std::string redact(std::string_view message);
  static constexpr int kMaxDecodings = 32;

  // For the lines that show what another app hands back (an opened URL, a payment result), where
  // anything may come: only the values of keys known to be harmless (resultStatus, ret, errCode,
  // errStr, memo; any letter case, with or without '_') are shown, and even those only as far as
  // they are text rather than fields of their own; every other value becomes "***", as does a
  // key that is no plain name and a URL's user part. A query or value that is a JSON text
  // (percent-encoded or not) is shown as its members, by the same rule.
  static std::string allowListedUrl(std::string_view url);
  // A result dictionary read from such a URL, as JSON.
  static std::string allowListedResult(const Json& result);
  // One value of such a result under `key`.
  static std::string allowListedValue(std::string_view key, std::string_view value);
  // Control characters written as escapes ("\\n", "\\x00"): a value from a server then cannot end
  // the line early (a NUL), start a forged one (a line break) or drive the terminal.
  static std::string escapeControls(std::string_view text);
  // Longer messages are cut to this many bytes and marked "... [truncated, N bytes]".
  static constexpr std::size_t kMaxLength = 4096;
};

}  // namespace foundation
