/*
 * Hands every request to the shared handler, which keeps it until its release, and builds endpoint
 * URLs from the current settings.
 */
#include "net/MHNetworkManager.h"

#include "net/MHAsiNetworkHandler.h"
#include "platform/foundation/Settings.h"

namespace velmorta {

void MHNetworkManager::postReqeustWithURL(const std::string& url, const Params& params,
                                          SuccessBlock successBlock, FailureBlock failureBlock,
                                          bool showHUD, AnswerDecoder decoder) {
  MHAsiNetworkHandler::sharedInstance()->startPost(
      url, params, std::move(successBlock), std::move(failureBlock), showHUD, std::move(decoder));
}

std::string serverURL(const std::string& path) {
  // Joined as is: a path such as "/monitorGoonAPP.ajax" follows the base URL directly, with no
  // separator added or trimmed.
  return foundation::Settings::current().serverBaseUrl + path;
}

}  // namespace velmorta
