#pragma once

#include <string>

#include "net/NetTypes.h"

namespace velmorta {

// The one way to the server: posts `params` form-encoded to `url` and calls back on the main
// thread. The window overlay, when asked for, covers the window while the request runs.
class MHNetworkManager {
 public:
  static void postReqeustWithURL(const std::string& url, const Params& params,
                                 SuccessBlock successBlock, FailureBlock failureBlock,
                                 bool showHUD);
};

// The server base URL followed by an endpoint path ("%@%@").
std::string serverURL(const std::string& path);

}  // namespace velmorta
