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
// thread. The window overlay, when asked for, covers the window while the request runs. A decoder
// reads the answer on the worker thread instead of the generic JSON tree.
class MHNetworkManager {
 public:
  static void postReqeustWithURL(const std::string& url, const Params& params,
                                 SuccessBlock successBlock, FailureBlock failureBlock, bool showHUD,
                                 AnswerDecoder decoder = {});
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

template <class Owner>
OwnerFailure<Owner> loggingFailure(LogFailure failure) {
  return [text = std::move(failure.text)](Owner&, const NetworkError&) {
    foundation::Log::info(text);
  };
}

// The same, with a failure that only logs `failure.text`.
template <class Owner>
void postFor(Owner& owner, const std::string& path, Params params,
             std::type_identity_t<OwnerSuccess<Owner>> onSuccess, LogFailure failure = {},
             Overlay overlay = Overlay::None) {
  postFor<Owner>(owner, path, std::move(params), std::move(onSuccess),
                 loggingFailure<Owner>(std::move(failure)), overlay);
}

// Reads a body into a Product on the worker thread and gives the envelope (see AnswerDecoder).
template <class Product>
using ProductDecoder = std::function<std::optional<foundation::Json>(
    const std::string& body, std::string& error, std::shared_ptr<const Product>& product)>;
template <class Owner, class Product>
using ProductSuccess = std::function<void(Owner& self, const Answer& envelope,
                                          std::shared_ptr<const Product> product)>;

// As postFor, for an answer that `decode` reads on the worker thread: the completion gets the
// envelope as its answer and the product (null for an empty body). Nothing of the body reaches
// the main thread but what the decoder made.
template <class Owner, class Product>
void postDecodedFor(Owner& owner, const std::string& path, Params params,
                    ProductDecoder<Product> decode,
                    std::type_identity_t<ProductSuccess<Owner, Product>> onSuccess,
                    LogFailure failure = {}, Overlay overlay = Overlay::None) {
  std::shared_ptr<Owner> self = std::dynamic_pointer_cast<Owner>(owner.shared_from_this());
  // Written on the worker before the completion is posted, read on the main thread after.
  auto slot = std::make_shared<std::shared_ptr<const Product>>();
  auto onFailure = loggingFailure<Owner>(std::move(failure));
  MHNetworkManager::postReqeustWithURL(
      serverURL(path), params,
      [self, slot, onSuccess = std::move(onSuccess)](const foundation::Json& dic, long long success,
                                                     const std::optional<std::string>& msg) {
        auto product = std::move(*slot);
        if (onSuccess) onSuccess(*self, Answer{dic, success, msg}, std::move(product));
      },
      [self, onFailure = std::move(onFailure)](const NetworkError& error) {
        onFailure(*self, error);
      },
      overlay == Overlay::Window,
      [slot, decode = std::move(decode)](const std::string& body, std::string& error) {
        return decode(body, error, *slot);
      });
}

}  // namespace velmorta
