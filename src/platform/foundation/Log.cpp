#include "platform/foundation/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace foundation {

namespace {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "DEBUG";
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARNING";
    case LogLevel::Error:
      return "ERROR";
  }
  return "?";
}

void writeToStderr(LogLevel level, const std::string& line) {
  std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}

struct LogState {
  // Recursive, so a sink that logs does not deadlock; the sink is called under it so that a sink
  // replaced by setSink() is never called afterwards.
  std::recursive_mutex mutex;
  Log::Sink sink = writeToStderr;
  LogLevel minimum = LogLevel::Info;
};

LogState& state() {
  // Never destroyed: threads may log while the process exits.
  static LogState* s = new LogState();
  return *s;
}

constexpr std::array<std::string_view, 13> kSecretKeys = {
    "password", "pwd",  "userpwd",  "newuserpwd", "newpassword",  "oldpassword", "repassword",
    "token",    "sign", "prepayid", "noncestr",   "securitycode", "auth_code",
};
constexpr std::string_view kMask = "***";

// A stretch [from, to) of the text that the log masks.
struct Span {
  std::size_t from;
  std::size_t to;
};

bool isKeyChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isSecretKey(std::string_view key) {
  std::string lower(key);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kSecretKeys.begin(), kSecretKeys.end(), lower) != kSecretKeys.end();
}

// Where a bare (unquoted) value ends: form fields end at '&', "key = value;" at ';', JSON values
// at ',' '}' or ']'; any of them also ends at white space or a quote.
bool endsBareValue(char c) {
  switch (c) {
    case '&':
    case ';':
    case ',':
    case '}':
    case ']':
    case ')':
    case '"':
    case '\'':
    case '\\':
      return true;
    default:
      return isSpace(c);
  }
}

// Just past the container that opens at `start` ('[', '{' or '('), or the end of a cut text.
// Brackets inside quoted strings do not count. A backslash always takes the next character with
// it. With `escaped`, the container is a JSON text inside a JSON string: its characters are read
// through that string's escapes first, so its strings are quoted by \" and a \\ escapes the
// character after it; a bare quote ends the string that held it, and so the container.
std::size_t containerEnd(std::string_view in, std::size_t start, bool escaped) {
  std::size_t depth = 0;
  bool inString = false;
  bool takeNext = false;  // the previous character was an escaping backslash
  for (std::size_t k = start; k < in.size(); ++k) {
    char c = in[k];
    if (c == '\\') {
      if (!escaped) {
        ++k;
        continue;
      }
      if (++k >= in.size()) break;
      c = in[k] == '\\' || in[k] == '"' ? in[k] : 'x';
    } else if (escaped && c == '"') {
      return k;  // the JSON string that held the text ends here
    }
    if (takeNext) {
      takeNext = false;
    } else if (c == '\\') {
      takeNext = true;
    } else if (inString) {
      inString = c != '"';
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{' || c == '(') {
      ++depth;
    } else if ((c == ']' || c == '}' || c == ')') && --depth == 0) {
      return k + 1;
    }
  }
  return in.size();
}

// Where a value quoted with escaped quotes (\"...\") that starts at `start` closes: the first \"
// that is not itself escaped inside the value (a quote in it reads \\\"), or a bare quote, which
// ends the JSON string that held the value (`bare` is then set); npos when neither comes.
std::size_t escapedQuoteEnd(std::string_view in, std::size_t start, bool& bare) {
  bool escaped = false;
  for (std::size_t k = start; k < in.size();) {
    if (in[k] != '\\') {
      if (in[k] == '"') {
        bare = true;
        return k;
      }
      escaped = false;
      ++k;
      continue;
    }
    if (k + 1 >= in.size()) break;
    const char next = in[k + 1];
    if (next == '"' && !escaped) return k;
    escaped = next == '\\' && !escaped;
    k += 2;
  }
  return std::string_view::npos;
}

// Cuts to at most `limit` bytes without splitting a UTF-8 sequence.
std::size_t utf8Cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

// Finds the secret values of `in` as it reads: JSON, form and "key = value;" texts, JSON texts
// inside JSON strings. Each value found is a span of `in` that the log masks (an empty span, a
// quoted empty value, is masked too). Without `followStrings` the quotes passed do not count: a
// quote always opens a value, as in a payment result's fields (partner="..."&sign="..."), where
// nothing escapes a quote or a backslash inside another value.
void findSecrets(std::string_view in, std::vector<Span>& spans, bool followStrings = true) {
  std::size_t i = 0;
  const std::size_t n = in.size();
  // Inside a JSON string, as far as the quotes passed so far tell. A secret key found there as
  // plain text ("note":"x sign = (a, b)") has a value that ends with that string at the latest.
  bool inString = false;
  while (i < n) {
    // A key starts where the previous character cannot be part of one.
    if (!isKeyChar(in[i]) || (i > 0 && isKeyChar(in[i - 1]))) {
      if (in[i] == '"' && followStrings) {
        std::size_t backslashes = 0;
        while (backslashes < i && in[i - 1 - backslashes] == '\\') ++backslashes;
        if (backslashes % 2 == 0) inString = !inString;
      }
      ++i;
      continue;
    }
    std::size_t keyEnd = i;
    while (keyEnd < n && isKeyChar(in[keyEnd])) ++keyEnd;
    if (!isSecretKey(in.substr(i, keyEnd - i))) {
      i = keyEnd;
      continue;
    }
    // Optional closing quote of the key (also an escaped one, as inside a logged JSON string),
    // then ':' or '=' with optional spaces around it.
    std::size_t j = keyEnd;
    // The key of a JSON text inside a JSON string, or plain text inside one: either way the value
    // is read through the string's escapes.
    bool escapedKey = inString;
    bool quotedKey = false;
    if (j + 1 < n && in[j] == '\\' && in[j + 1] == '"') {
      escapedKey = true;
      j += 2;
    } else if (j < n && in[j] == '"') {
      escapedKey = false;
      quotedKey = true;
      ++j;
    }
    while (j < n && isSpace(in[j]) && in[j] != '\n') ++j;
    if (j >= n || (in[j] != ':' && in[j] != '=')) {
      i = keyEnd;
      continue;
    }
    ++j;
    while (j < n && isSpace(in[j]) && in[j] != '\n') ++j;
    if (quotedKey) inString = false;  // its closing quote was taken here
    if (j + 1 < n && in[j] == '\\' && in[j + 1] == '"') {
      // Value quoted with escaped quotes (or running to the end of a cut text).
      bool bare = false;
      const std::size_t close = escapedQuoteEnd(in, j + 2, bare);
      if (close == std::string_view::npos) {
        spans.push_back({j + 2, n});
        i = n;
      } else {
        spans.push_back({j + 2, close});
        i = bare ? close : close + 2;
      }
    } else if (j < n && in[j] == '"' && !escapedKey) {
      // A quote opens the value here; inside a JSON string it would end that string instead.
      std::size_t k = j + 1;
      while (k < n && in[k] != '"') k += (in[k] == '\\') ? 2 : 1;
      spans.push_back({j + 1, std::min(k, n)});
      i = k >= n ? n : k + 1;
    } else if (j < n && (in[j] == '[' || in[j] == '{' || in[j] == '(')) {
      i = containerEnd(in, j, escapedKey);
      spans.push_back({j, i});
    } else {
      std::size_t k = j;
      while (k < n && !endsBareValue(in[k])) ++k;
      if (k > j) spans.push_back({j, k});
      i = k;
    }
  }
}

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int hexValue(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
}

// Whether `c` can stand in a URL as it is logged: a stretch of them is read as one URL. A quote, a
// backslash (the escapes of a JSON string around it), white space or a control ends it.
bool isUrlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7F && c != '"' && c != '\\';
}

// Secrets inside percent-encoded text, as a URL carries them: a payment result's
// "result=partner%3D%22p%22%26sign%3D%22...%22", the same encoded twice when it is a value inside
// another URL, a JSON result encoded. Each stretch of URL characters holding an escape is decoded,
// layer by layer, and every layer is read for secrets as a text of its own, with and without
// following its quotes; what is found there masks the characters it was decoded from.
void findEncodedSecrets(std::string_view in, std::vector<Span>& spans) {
  constexpr int kLayers = 4;
  std::size_t start = 0;
  while (start < in.size()) {
    if (!isUrlChar(in[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    bool escaped = false;
    while (end < in.size() && isUrlChar(in[end])) {
      escaped = escaped || (in[end] == '%' && end + 2 < in.size() && isHexDigit(in[end + 1]) &&
                            isHexDigit(in[end + 2]));
      ++end;
    }
    if (escaped) {
      std::string layer(in.substr(start, end - start));
      // Where each character of the layer came from in `in`, and where the stretch ends.
      std::vector<std::size_t> origin(layer.size() + 1);
      for (std::size_t k = 0; k <= layer.size(); ++k) origin[k] = start + k;
      for (int depth = 0; depth < kLayers; ++depth) {
        std::string decoded;
        std::vector<std::size_t> from;
        decoded.reserve(layer.size());
        from.reserve(layer.size() + 1);
        bool changed = false;
        for (std::size_t k = 0; k < layer.size();) {
          from.push_back(origin[k]);
          if (layer[k] == '%' && k + 2 < layer.size() && isHexDigit(layer[k + 1]) &&
              isHexDigit(layer[k + 2])) {
            decoded.push_back(
                static_cast<char>(hexValue(layer[k + 1]) * 16 + hexValue(layer[k + 2])));
            k += 3;
            changed = true;
          } else {
            decoded.push_back(layer[k]);
            ++k;
          }
        }
        if (!changed) break;
        from.push_back(origin[layer.size()]);
        std::vector<Span> found;
        findSecrets(decoded, found);
        findSecrets(decoded, found, false);
        for (const Span& span : found) spans.push_back({from[span.from], from[span.to]});
        layer = std::move(decoded);
        origin = std::move(from);
      }
    }
    start = end;
  }
}

}  // namespace

std::string Log::redact(std::string_view in) {
  std::vector<Span> spans;
  findSecrets(in, spans);
  findEncodedSecrets(in, spans);
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  std::string out;
  out.reserve(in.size());
  std::size_t at = 0;
  for (std::size_t k = 0; k < spans.size();) {
    // Spans that overlap or touch are masked as one.
    const std::size_t from = spans[k].from;
    std::size_t to = spans[k].to;
    for (++k; k < spans.size() && spans[k].from <= to; ++k) to = std::max(to, spans[k].to);
    out.append(in.substr(at, from - at));
    out += kMask;
    at = to;
  }
  out.append(in.substr(at));
  return out;
}

std::string Log::escapeControls(std::string_view in) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7F) {
      out.push_back(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  return out;
}

void Log::write(LogLevel level, std::string_view message) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (level < s.minimum || !s.sink) return;
  // Cut before redacting keeps the work bounded for huge answers; redact() masks a secret value
  // that the cut leaves unterminated.
  const std::size_t cut = utf8Cut(message, kMaxLength);
  std::string line = escapeControls(redact(message.substr(0, cut)));
  if (cut < message.size()) {
    line += "... [truncated, " + std::to_string(message.size()) + " bytes]";
  }
  s.sink(level, line);
}

Log::Sink Log::setSink(Sink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  Sink previous = std::move(s.sink);
  s.sink = sink ? std::move(sink) : Sink(writeToStderr);
  return previous;
}

void Log::setMinimumLevel(LogLevel level) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.minimum = level;
}

}  // namespace foundation
