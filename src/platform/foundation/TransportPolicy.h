#pragma once

#include <string>
#include <string_view>

namespace foundation {

// The phone platform's transport rule: https always, and verified; cleartext http only to this
// machine (loopback addresses, "localhost") or to hosts the configuration declares as exceptions
// (`cleartextHosts`, names separated by commas or spaces); no other scheme.
class TransportPolicy {
 public:
  // Empty when a request to `url` may go out; otherwise why not, fit for the log and a failure.
  static std::string refusal(std::string_view url, std::string_view cleartextHosts);
  static bool isLoopbackHost(std::string_view host);
};

}  // namespace foundation
