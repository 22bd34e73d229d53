#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace foundation {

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
  // securityCode, auth_code, ...; any letter case) in JSON ("key":"value"), form (key=value) and
  // "key = value;" texts, also where they are percent-encoded in a URL, once or more (a payment
  // result nested in a URL's value, a JSON result encoded). The value becomes "***".
  static std::string redact(std::string_view message);
  // Control characters written as escapes ("\\n", "\\x00"): a value from a server then cannot end
  // the line early (a NUL), start a forged one (a line break) or drive the terminal.
  static std::string escapeControls(std::string_view text);
  // Longer messages are cut to this many bytes and marked "... [truncated, N bytes]".
  static constexpr std::size_t kMaxLength = 4096;
};

}  // namespace foundation
