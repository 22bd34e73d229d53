#include "platform/foundation/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"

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

// Keys as normalizedKey() writes them.
constexpr std::array<std::string_view, 13> kSecretKeys = {
    "password", "pwd",  "userpwd",  "newuserpwd", "newpassword",  "oldpassword", "repassword",
    "token",    "sign", "prepayid", "noncestr",   "securitycode", "authcode",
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

// A key in lower case without its word separators: "authCode", "AUTH_CODE" and "auth-code" are
// all "authcode".
std::string normalizedKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    if (c != '_' && c != '-') {
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  return out;
}

bool isSecretKey(std::string_view key) {
  return std::find(kSecretKeys.begin(), kSecretKeys.end(), normalizedKey(key)) != kSecretKeys.end();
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

// Whether a key can start at `at`: a key character that does not continue one.
bool startsKey(std::string_view in, std::size_t at) {
  return isKeyChar(in[at]) && (at == 0 || !isKeyChar(in[at - 1]));
}

// Whether the quote at `at` stands bare: an even number of backslashes before it.
bool isBareQuote(std::string_view in, std::size_t at) {
  std::size_t backslashes = 0;
  while (backslashes < at && in[at - 1 - backslashes] == '\\') ++backslashes;
  return in[at] == '"' && backslashes % 2 == 0;
}

// Reads the key that starts at `at`: where it ends.
std::size_t readKey(std::string_view in, std::size_t at) {
  while (at < in.size() && isKeyChar(in[at])) ++at;
  return at;
}

// Past spaces and tabs (a line break ends the pair).
std::size_t skipBlanks(std::string_view in, std::size_t at) {
  while (at < in.size() && isSpace(in[at]) && in[at] != '\n') ++at;
  return at;
}

// What stands between a secret key and its value.
struct Separator {
  std::size_t value;  // where the value starts
  // The value is read through the escapes of a JSON string around it: the key of a JSON text
  // inside a JSON string, or plain text inside one.
  bool escapedKey;
  bool quotedKey;  // the key closed with a bare quote, which ends the string it opened
};

// Reads the separator after a secret key that ends at `keyEnd`: the key's closing quote if any
// (also an escaped one, as inside a logged JSON string), then ':' or '=' with optional blanks
// around it. None when the key is not followed by a value.
std::optional<Separator> readSeparator(std::string_view in, std::size_t keyEnd, bool inString) {
  Separator separator{.value = 0, .escapedKey = inString, .quotedKey = false};
  std::size_t j = keyEnd;
  if (j + 1 < in.size() && in[j] == '\\' && in[j + 1] == '"') {
    separator.escapedKey = true;
    j += 2;
  } else if (j < in.size() && in[j] == '"') {
    separator.escapedKey = false;
    separator.quotedKey = true;
    ++j;
  }
  j = skipBlanks(in, j);
  if (j >= in.size() || (in[j] != ':' && in[j] != '=')) return std::nullopt;
  separator.value = skipBlanks(in, j + 1);
  return separator;
}

// Masks the value after `separator`: adds its span (an empty one too, a quoted empty value) and
// returns where reading goes on.
std::size_t maskValue(std::string_view in, const Separator& separator, std::vector<Span>& spans) {
  const std::size_t n = in.size();
  const std::size_t j = separator.value;
  if (j + 1 < n && in[j] == '\\' && in[j + 1] == '"') {
    // Quoted with escaped quotes (or running to the end of a cut text). Reading goes on inside
    // the value: nothing tells whether its opening quote was one, or the closing quote of the
    // value before, which a key written in it ("...&sign=\"&pwd=\"s\"") would otherwise hide.
    bool bare = false;
    const std::size_t close = escapedQuoteEnd(in, j + 2, bare);
    spans.push_back({j + 2, close == std::string_view::npos ? n : close});
    return j + 2;
  }
  if (j < n && in[j] == '"' && !separator.escapedKey) {
    // A quote opens the value here; inside a JSON string it would end that string instead.
    std::size_t k = j + 1;
    while (k < n && in[k] != '"') k += (in[k] == '\\') ? 2 : 1;
    spans.push_back({j + 1, std::min(k, n)});
    return k >= n ? n : k + 1;
  }
  if (j < n && (in[j] == '[' || in[j] == '{' || in[j] == '(')) {
    // Reading goes on inside the container: where it ends is only a guess when a value before
    // it held a key ("x sign ={" in a note), and the keys it swallowed must still mask their own
    // values, which may run past that guess.
    spans.push_back({j, containerEnd(in, j, separator.escapedKey)});
    return j + 1;
  }
  std::size_t k = j;
  while (k < n && !endsBareValue(in[k])) ++k;
  if (k > j) spans.push_back({j, k});
  return k;
}

// Finds the secret values of `in` as it reads: JSON, form and "key = value;" texts, JSON texts
// inside JSON strings. Each value found is a span of `in` that the log masks. Without
// `followStrings` the quotes passed do not count: a quote always opens a value, as in a payment
// result's fields (partner="..."&sign="..."), where nothing escapes a quote or a backslash inside
// another value.
void findSecrets(std::string_view in, std::vector<Span>& spans, bool followStrings = true) {
  // Inside a JSON string, as far as the quotes passed so far tell. A secret key found there as
  // plain text ("note":"x sign = (a, b)") has a value that ends with that string at the latest.
  bool inString = false;
  std::size_t i = 0;
  while (i < in.size()) {
    if (!startsKey(in, i)) {
      if (followStrings && isBareQuote(in, i)) inString = !inString;
      ++i;
      continue;
    }
    const std::size_t keyEnd = readKey(in, i);
    std::optional<Separator> separator;
    if (isSecretKey(in.substr(i, keyEnd - i))) separator = readSeparator(in, keyEnd, inString);
    if (!separator) {
      i = keyEnd;
      continue;
    }
    if (separator->quotedKey) inString = false;  // its closing quote was taken by the separator
    i = maskValue(in, *separator, spans);
  }
}

// ---- the URL pass ----

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int hexValue(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
}

bool isEscapeAt(std::string_view text, std::size_t at) {
  return text[at] == '%' && at + 2 < text.size() && isHexDigit(text[at + 1]) &&
         isHexDigit(text[at + 2]);
}

// Whether `c` can stand in a URL as it is logged: a stretch of them is read as one URL. A quote, a
// backslash (the escapes of a JSON string around it), white space or a control ends it.
bool isUrlChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u != 0x7F && c != '"' && c != '\\';
}

// A text decoded from a stretch of the log line, with where in the line each of its characters
// came from and, last, where the stretch ends.
struct Layer {
  std::string text;
  std::vector<std::size_t> origin;
};

// Decodes the percent escapes of `layer` once into `decoded`; false when it held none.
bool decodeLayer(const Layer& layer, Layer& decoded) {
  decoded.text.clear();
  decoded.origin.clear();
  decoded.text.reserve(layer.text.size());
  decoded.origin.reserve(layer.origin.size());
  bool changed = false;
  for (std::size_t k = 0; k < layer.text.size();) {
    decoded.origin.push_back(layer.origin[k]);
    if (isEscapeAt(layer.text, k)) {
      decoded.text.push_back(
          static_cast<char>(hexValue(layer.text[k + 1]) * 16 + hexValue(layer.text[k + 2])));
      k += 3;
      changed = true;
    } else {
      decoded.text.push_back(layer.text[k]);
      ++k;
    }
  }
  decoded.origin.push_back(layer.origin.back());
  return changed;
}

// The user parts of the URLs in `in` ("scheme://user:password@host/..."): from just after the
// "//" to the last '@' before the host's end.
void findUserParts(std::string_view in, std::vector<Span>& spans) {
  for (std::size_t at = in.find("://"); at != std::string_view::npos; at = in.find("://", at + 1)) {
    const std::size_t from = at + 3;
    std::size_t userEnd = std::string_view::npos;
    for (std::size_t k = from; k < in.size() && isUrlChar(in[k]); ++k) {
      if (in[k] == '/' || in[k] == '?' || in[k] == '#') break;
      if (in[k] == '@') userEnd = k;
    }
    if (userEnd != std::string_view::npos) spans.push_back({from, userEnd});
  }
}

// The secrets of the URL in [start, end) of `in`, decoded layer by layer until no escape is left
// (a value is encoded once more each time it goes into another URL): each layer is read as a
// text of its own, with and without following its quotes, and what is found there masks the
// characters it came from. A URL still encoded after Log::kMaxDecodings layers is masked whole:
// what it holds is not known.
void findSecretsInUrl(std::string_view in, std::size_t start, std::size_t end,
                      std::vector<Span>& spans) {
  Layer layer{.text = std::string(in.substr(start, end - start)), .origin = {}};
  for (std::size_t k = start; k <= end; ++k) layer.origin.push_back(k);
  Layer decoded;
  for (int depth = 0; decodeLayer(layer, decoded); ++depth) {
    if (depth == Log::kMaxDecodings) {
      spans.push_back({start, end});
      return;
    }
    std::vector<Span> found;
    findSecrets(decoded.text, found);
    findSecrets(decoded.text, found, false);
    findUserParts(decoded.text, found);
    for (const Span& span : found) {
      spans.push_back({decoded.origin[span.from], decoded.origin[span.to]});
    }
    std::swap(layer, decoded);
  }
}

// Secrets inside percent-encoded text, as a URL carries them: a payment result's
// "result=partner%3D%22p%22%26sign%3D%22...%22", the same encoded twice, a JSON result encoded.
// Each stretch of URL characters holding an escape is read by findSecretsInUrl().
void findEncodedSecrets(std::string_view in, std::vector<Span>& spans) {
  std::size_t start = 0;
  while (start < in.size()) {
    if (!isUrlChar(in[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    bool escaped = false;
    for (; end < in.size() && isUrlChar(in[end]); ++end) escaped = escaped || isEscapeAt(in, end);
    if (escaped) findSecretsInUrl(in, start, end, spans);
    start = end;
  }
}

// `in` with every span replaced by the mask; spans that overlap or touch are masked as one.
std::string maskSpans(std::string_view in, std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.from < b.from; });
  std::string out;
  out.reserve(in.size());
  std::size_t at = 0;
  for (std::size_t k = 0; k < spans.size();) {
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

// ---- the lines that show what another app hands back ----

// The keys whose values such a line shows, as normalizedKey() writes them.
constexpr std::array<std::string_view, 5> kHarmlessKeys = {"resultstatus", "ret", "errcode",
                                                           "errstr", "memo"};
// How deep texts inside texts are read, one step for each layer of percent-encoding too (a JSON
// text in a form value in a JSON string, ...); anything deeper is masked.
constexpr int kMaxNesting = Log::kMaxDecodings + 8;

bool isHarmlessKey(std::string_view key) {
  return std::find(kHarmlessKeys.begin(), kHarmlessKeys.end(), normalizedKey(key)) !=
         kHarmlessKeys.end();
}

// A key shown as it is: letters, digits, '_', '-' and '.', not too long to be a name.
bool isPlainName(std::string_view key) {
  constexpr std::size_t kLongestName = 64;
  if (key.empty() || key.size() > kLongestName) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return isKeyChar(c) || c == '-' || c == '.'; });
}

// Text for a person, with nothing in it that only fields, JSON texts or quoted values hold.
bool isPlainText(std::string_view text) {
  return text.find_first_of("=&{[\"'") == std::string_view::npos;
}

// `text` with its percent escapes decoded once.
std::string decodedOnce(std::string_view text) {
  return percentUnescape(text, false);
}

// `text` decoded until no escape is left; nothing when some are still left after
// Log::kMaxDecodings decodings.
std::optional<std::string> decodedFully(std::string_view text) {
  std::string current(text);
  for (int depth = 0; depth <= Log::kMaxDecodings; ++depth) {
    std::string next = decodedOnce(current);
    if (next == current) return current;
    current = std::move(next);
  }
  return std::nullopt;
}

// The JSON object or array that `text` is, if it is one.
std::optional<Json> containerIn(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos || (text[first] != '{' && text[first] != '[')) {
    return std::nullopt;
  }
  auto parsed = Json::parse(text);
  if (!parsed || (!parsed->isObject() && !parsed->isArray())) return std::nullopt;
  return parsed;
}

// The same for `text` decoded as often as it takes, layer by layer (decoding the escapes inside
// the JSON text's strings too would break it).
std::optional<Json> encodedContainerIn(std::string_view text) {
  std::string current(text);
  for (int depth = 0; depth <= Log::kMaxDecodings; ++depth) {
    if (auto container = containerIn(current)) return container;
    std::string next = decodedOnce(current);
    if (next == current) break;
    current = std::move(next);
  }
  return std::nullopt;
}

Json shownJson(const Json& value, bool harmless, int depth);
std::string shownForm(std::string_view form, int depth, bool textShown);

// A key as such a line shows it, and whether its value is shown.
struct ShownKey {
  std::string text;
  bool harmless = false;
};

// A plain name is shown decoded; a key that is a JSON text (a whole result handed over as a
// query without '=') is shown as its members; any other key is masked.
ShownKey shownKey(std::string_view raw, int depth) {
  const auto decoded = decodedFully(raw);
  if (!decoded) return {std::string(kMask)};
  if (isPlainName(*decoded)) return {*decoded, isHarmlessKey(*decoded)};
  if (depth < kMaxNesting) {
    if (auto container = encodedContainerIn(raw)) {
      return {shownJson(*container, false, depth + 1).dump()};
    }
  }
  return {std::string(kMask)};
}

// The value of a harmless key: its text as it came, unless it holds fields of its own (a JSON
// text, key=value pairs, in any layer of its encoding), which are then shown by their own keys.
// Anything else that is not plain text is masked.
std::string shownText(std::string_view raw, int depth) {
  const auto decoded = decodedFully(raw);
  if (!decoded || depth >= kMaxNesting) return std::string(kMask);
  if (isPlainText(*decoded)) return std::string(raw);
  if (auto container = containerIn(raw)) return shownJson(*container, false, depth + 1).dump();
  // Split in this layer: what a value in it holds is encoded once more.
  if (raw.find_first_of("=&") != std::string_view::npos) return shownForm(raw, depth + 1, true);
  const std::string once = decodedOnce(raw);
  if (once != raw) return shownText(once, depth + 1);
  return std::string(kMask);
}

Json shownJson(const Json& value, bool harmless, int depth) {
  switch (value.type()) {
    case Json::Type::Object: {
      std::vector<Json::Member> members;
      members.reserve(value.size());
      for (const auto& [key, member] : value.members()) {
        ShownKey shown = shownKey(key, depth);
        members.emplace_back(std::move(shown.text), shownJson(member, shown.harmless, depth));
      }
      return Json::object(std::move(members));
    }
    case Json::Type::Array: {
      std::vector<Json> items;
      items.reserve(value.size());
      for (const Json& item : value.items()) items.push_back(shownJson(item, harmless, depth));
      return Json::array(std::move(items));
    }
    case Json::Type::String:
      return harmless ? Json(shownText(value.asString(), depth)) : Json(kMask);
    default:
      return harmless ? value : Json(kMask);
  }
}

// A query (or a fragment, or a form inside a harmless value): a JSON text is shown as its
// members; otherwise each '&'-separated key=value pair by its key. A piece without '=' is a key
// of its own, or with `textShown` (inside a harmless value) text, shown if plain.
std::string shownForm(std::string_view form, int depth, bool textShown) {
  if (depth >= kMaxNesting) return std::string(kMask);
  if (auto container = containerIn(form)) return shownJson(*container, false, depth + 1).dump();
  std::string out;
  for (std::size_t at = 0; at <= form.size();) {
    std::size_t end = form.find('&', at);
    if (end == std::string_view::npos) end = form.size();
    const std::string_view pair = form.substr(at, end - at);
    const std::size_t equals = pair.find('=');
    if (at > 0) out.push_back('&');
    if (equals == std::string_view::npos && textShown) {
      const auto text = decodedFully(pair);
      out += text && isPlainText(*text) ? std::string(pair) : std::string(kMask);
    } else if (!pair.empty()) {
      const ShownKey key = shownKey(pair.substr(0, equals), depth);
      out += key.text;
      if (equals != std::string_view::npos) {
        out.push_back('=');
        out += key.harmless ? shownText(pair.substr(equals + 1), depth) : std::string(kMask);
      }
    }
    at = end + 1;
  }
  return out;
}

// A host or a path segment is shown unless it holds what only values hold (`unlike`; brackets
// also enclose an IPv6 host).
std::string shownSegment(std::string_view raw, std::string_view unlike = "=&{[\"'@") {
  const auto decoded = decodedFully(raw);
  if (!decoded || decoded->find_first_of(unlike) != std::string::npos) return std::string(kMask);
  return std::string(raw);
}

bool isScheme(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

std::string Log::allowListedUrl(std::string_view url) {
  std::string out;
  std::string_view rest = url;
  if (const std::size_t colon = rest.find(':');
      colon != std::string_view::npos && isScheme(rest.substr(0, colon))) {
    out.append(rest.substr(0, colon + 1));
    rest.remove_prefix(colon + 1);
  }
  std::optional<std::string_view> query, fragment;
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    // The authority: its user part is never shown.
    rest.remove_prefix(2);
    out += "//";
    std::string_view authority = rest.substr(0, rest.find('/'));
    rest.remove_prefix(authority.size());
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      out += kMask;
      out.push_back('@');
      authority.remove_prefix(at + 1);
    }
    if (!authority.empty()) out += shownSegment(authority, "=&{\"'@");
  }
  for (std::size_t at = 0; at < rest.size();) {
    std::size_t slash = rest.find('/', at);
    if (slash == std::string_view::npos) slash = rest.size();
    if (slash > at) out += shownSegment(rest.substr(at, slash - at));
    if (slash < rest.size()) out.push_back('/');
    at = slash + 1;
  }
  if (query) out += "?" + shownForm(*query, 0, false);
  if (fragment) out += "#" + shownForm(*fragment, 0, false);
  return out;
}

std::string Log::allowListedResult(const Json& result) {
  return shownJson(result, false, 0).dump();
}

std::string Log::allowListedValue(std::string_view key, std::string_view value) {
  return isHarmlessKey(key) ? shownText(value, 0) : std::string(kMask);
}

std::string Log::redact(std::string_view in) {
  std::vector<Span> spans;
  findSecrets(in, spans);
  findUserParts(in, spans);
  findEncodedSecrets(in, spans);
  return maskSpans(in, std::move(spans));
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
