// Form and URL decoding: any bytes decode without harm, and what is encoded decodes back.

#include <string>

#include "FuzzSupport.h"
#include "platform/foundation/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view input = fuzzsupport::bytes(data, size);

  const foundation::FormFields fields = foundation::formDecode(input);
  // The round trip starts from decoded fields, not raw input, because several inputs can decode to
  // the same fields and re-encoding gives one canonical form.
  FUZZ_CHECK(foundation::formDecode(foundation::formEncode(fields)) == fields);
  FUZZ_CHECK(foundation::percentUnescape(foundation::percentEscape(input)) == input);

  if (auto url = foundation::Url::parse(input)) {
    // Results are discarded; these calls only run the readers on any parsed URL.
    url->queryItems();
    url->hasScheme("http");
    // The printed URL must parse again, keeping scheme, host, port, path and query.
    auto again = foundation::Url::parse(url->absoluteString());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->scheme() == url->scheme() && again->host() == url->host() &&
               again->port() == url->port() && again->path() == url->path() &&
               again->query() == url->query());
  }
  // Only an absolute path with no NUL byte is made into a file URL; its printed form must read
  // back as the same path.
  if (input.starts_with('/') && input.find('\0') == std::string_view::npos) {
    const foundation::Url file = foundation::Url::fileUrl(std::string(input));
    auto parsed = foundation::Url::parse(file.absoluteString());
    FUZZ_CHECK(parsed.has_value());
    FUZZ_CHECK(parsed->isFileUrl() && parsed->path() == input);
  }
  return 0;
}
