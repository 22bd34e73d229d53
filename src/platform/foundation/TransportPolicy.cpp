/*
 * Decides whether a request to a URL may go out, and says why when it may not. The URL is parsed
 * with libcurl's URL API, so the scheme and host checked are the ones a curl transfer would read.
 * https always passes. http passes only for a loopback host or a host named in the exception list,
 * and any other scheme is refused. Empty text means allowed; anything else is a reason fit for a
 * log.
 */
#include "platform/foundation/TransportPolicy.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace foundation {

namespace {

// Each byte goes through unsigned char, so bytes above 0x7F never reach tolower as negative
// values.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Splits the list at commas, spaces, tabs and newlines and compares without regard to case. Runs
// of separators give empty names, which are skipped. Example: host "Dev.Local" against "api.test,
// dev.local" matches the second name.
bool isDeclared(std::string_view host, std::string_view cleartextHosts) {
  const std::string wanted = lower(host);
  std::size_t i = 0;
  while (i < cleartextHosts.size()) {
    const std::size_t end = cleartextHosts.find_first_of(", \t\n", i);
    const std::string_view name = cleartextHosts.substr(i, end - i);
    if (!name.empty() && lower(name) == wanted) return true;
    // When no separator is left, substr has already taken the rest of the list, so the last name
    // was checked above.
    if (end == std::string_view::npos) break;
    i = end + 1;
  }
  return false;
}

// One part of a URL as the transfer itself will read it, so that the host checked here is the
// host connected to.
std::string urlPart(CURLU* url, CURLUPart part) {
  char* value = nullptr;
  // A part that is absent (a URL with no host) or that cannot be read comes back as "", and ""
  // never matches a loopback name or a non-empty declared name.
  if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return "";
  std::string out(value);
  curl_free(value);
  return out;
}

}  // namespace

bool TransportPolicy::isLoopbackHost(std::string_view host) {
  std::string name = lower(host);
  if (name == "localhost") return true;
  // The size > 2 test keeps "[]" from being stripped to an empty name.
  if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
    name = name.substr(1, name.size() - 2);
  }
  in_addr v4{};
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    // Bytes 12 to 15 of a mapped address hold the IPv4 address, and byte 12 is its first octet.
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

std::string TransportPolicy::refusal(std::string_view url, std::string_view cleartextHosts) {
  // The handle is freed on every return path.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  const std::string text(url);
  // CURLU_NON_SUPPORT_SCHEME lets curl accept schemes it would not fetch, so that "ftp:" gets the
  // scheme refusal rather than "not a valid URL".
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(),
                              CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return "not a valid URL";
  }
  const std::string scheme = lower(urlPart(parsed.get(), CURLUPART_SCHEME));
  if (scheme == "https") return "";
  if (scheme != "http") return "the scheme \"" + scheme + "\" is not allowed";
  const std::string host = urlPart(parsed.get(), CURLUPART_HOST);
  if (isLoopbackHost(host) || isDeclared(host, cleartextHosts)) return "";
  return "cleartext HTTP to " + host +
         " is not allowed (only to this machine or to a host named in cleartextHosts)";
}

}  // namespace foundation
