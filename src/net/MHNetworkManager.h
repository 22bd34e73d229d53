#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "net/NetTypes.h"
#include "platform/foundation/Log.h"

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

// Whether a request covers the window with the progress overlay while it runs.
enum class Overlay { None, Window };

// A successful answer as a screen reads it: the answer (null for an empty body), the integer of its
// "success" and its "msg" when that is a string.
struct Answer {
  const foundation::Json& dic;
  long long success;
  const std::optional<std::string>& msg;

  // "msg" compared by its text, so a number equals its decimal text.
  bool msgIs(const std::string& word) const { return foundation::text(dic["msg"]) == word; }
  bool succeeded() const { return msgIs("success"); }
};

// What most screens do when a request fails: log one line and show nothing.
struct LogFailure {
  std::string text = "数据请求失败";
};

template <class Owner>
using OwnerSuccess = std::function<void(Owner& self, const Answer& answer)>;
template <class Owner>
using OwnerFailure = std::function<void(Owner& self, const NetworkError& error)>;

// Sends a request on behalf of `owner` (a screen, usually `*this`) to the endpoint `path` and
// calls the completion with the owner. The owner is kept alive until the completion has run, as a
// screen waits for its answer: an answer that changes stored state (a login, a payment) is acted
// on even when the screen left its stack meanwhile. Completions receive the owner, so they never
// need `this`.
template <class Owner>
void postFor(Owner& owner, const std::string& path, Params params,
             std::type_identity_t<OwnerSuccess<Owner>> onSuccess,
             std::type_identity_t<OwnerFailure<Owner>> onFailure, Overlay overlay = Overlay::None) {
  std::shared_ptr<Owner> self = std::dynamic_pointer_cast<Owner>(owner.shared_from_this());
  MHNetworkManager::postReqeustWithURL(
      serverURL(path), params,
      [self, onSuccess = std::move(onSuccess)](const foundation::Json& dic, long long success,
                                               const std::optional<std::string>& msg) {
        if (onSuccess) onSuccess(*self, Answer{dic, success, msg});
      },
      [self, onFailure = std::move(onFailure)](const NetworkError& error) {
        if (onFailure) onFailure(*self, error);
      },
      overlay == Overlay::Window);
}

// The same, with a failure that only logs `failure.text`.
template <class Owner>
void postFor(Owner& owner, const std::string& path, Params params,
             std::type_identity_t<OwnerSuccess<Owner>> onSuccess, LogFailure failure = {},
             Overlay overlay = Overlay::None) {
  postFor<Owner>(
      owner, path, std::move(params), std::move(onSuccess),
      [text = std::move(failure.text)](Owner&, const NetworkError&) {
        foundation::Log::info(text);
      },
      overlay);
}

}  // namespace velmorta
