#include "net/MHAsiNetworkItem.h"

#include <algorithm>
#include <array>

#include "net/ProgressOverlay.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace velmorta {
namespace {

int gEndedItems = 0;

bool acceptedContentType(const std::string& type) {
  static const std::array<const char*, 4> kAccepted = {"application/json", "text/html", "text/json",
                                                       "text/javascript"};
  return std::any_of(kAccepted.begin(), kAccepted.end(),
                     [&](const char* accepted) { return type == accepted; });
}

// "success" as the envelope defines it: a number, a boolean or a numeric string; else 0.
long long successValue(const foundation::Json& answer) {
  const auto& value = answer["success"];
  if (value.isBool() || foundation::isNumeric(value)) return foundation::integer(value);
  return 0;
}

}  // namespace

MHAsiNetworkItem::MHAsiNetworkItem(int networkType, std::string url, Params params,
                                   SuccessBlock successBlock, FailureBlock failureBlock,
                                   bool showHUD, std::weak_ptr<MHAsiNetworkDelegate> delegate,
                                   AnswerDecoder decoder)
    : networkType_(networkType),
      url_(std::move(url)),
      params_(std::move(params)),
      successBlock_(std::move(successBlock)),
      failureBlock_(std::move(failureBlock)),
      showHUD_(showHUD),
      delegate_(std::move(delegate)),
      decoder_(std::move(decoder)) {}

MHAsiNetworkItem::~MHAsiNetworkItem() {
  foundation::Log::info("----" + std::to_string(gEndedItems));
  ++gEndedItems;
}

int MHAsiNetworkItem::endedCount() {
  return gEndedItems;
}

void MHAsiNetworkItem::start() {
  if (showHUD_) ProgressOverlay::showHUD();
  // The handler owns the item; the client's callback only refers to it.
  std::weak_ptr<MHAsiNetworkItem> weakSelf = weak_from_this();
  foundation::HttpClient::BodyDecoder bodyDecoder;
  if (decoder_) {
    // Only a body that complete() would read as an answer is decoded.
    bodyDecoder = [decoder = decoder_](foundation::HttpResponse& r) {
      if (r.status < 200 || r.status > 299 || !acceptedContentType(r.contentType) ||
          foundation::isBlank(r.body)) {
        return;
      }
      std::string error;
      if (auto envelope = decoder(r.body, error)) {
        r.json = std::move(*envelope);
        // A large body is let go here rather than on the main thread, where the completion ends.
        std::string().swap(r.body);
      } else {
        r.jsonError = error.empty() ? "malformed JSON" : error;
      }
    };
  }
  // Only an answer decoded on the worker may be large: any other becomes a JSON tree several
  // times the size of its body.
  const auto cap =
      decoder_ ? foundation::HttpClient::BodyCap::Large : foundation::HttpClient::BodyCap::Ordinary;
  foundation::HttpClient::shared().post(
      url_, params_,
      [weakSelf](foundation::HttpResponse r) {
        if (auto self = weakSelf.lock()) self->complete(std::move(r));
      },
      std::move(bodyDecoder), cap);
}

void MHAsiNetworkItem::complete(foundation::HttpResponse response) {
  finished_ = true;
  std::optional<NetworkError> error;
  foundation::Json answer;
  if (!response.error.empty()) {
    error = NetworkError{
        response.timedOut ? NetworkError::Kind::TimedOut : NetworkError::Kind::Transport, 0,
        response.error};
  } else if (response.status < 200 || response.status > 299) {
    error = NetworkError{NetworkError::Kind::Status, response.status,
                         "HTTP status " + std::to_string(response.status)};
  } else if (!response.json && foundation::isBlank(response.body)) {
    // An empty answer is a success without a dictionary, whatever its content type. (A decoded
    // answer has given up its body already.)
  } else if (!acceptedContentType(response.contentType)) {
    error = NetworkError{NetworkError::Kind::ContentType, response.status,
                         "unacceptable content type \"" + response.contentType + "\""};
  } else if (!response.json) {
    error = NetworkError{NetworkError::Kind::Parse, response.status,
                         "answer is not JSON: " + response.jsonError};
  } else if (!response.json->isObject()) {
    error = NetworkError{NetworkError::Kind::Parse, response.status, "answer is not a JSON object"};
  } else {
    answer = *response.json;
  }

  ProgressOverlay::dissmiss();
  // The completions (and the screens they hold) go as soon as they have run; the item itself
  // stays until its release.
  auto successBlock = std::move(successBlock_);
  auto failureBlock = std::move(failureBlock_);
  successBlock_ = nullptr;
  failureBlock_ = nullptr;
  if (error) {
    foundation::Log::info(url_ + " failed: " + error->description);
    if (failureBlock) failureBlock(*error);
  } else {
    long long success = answer.isNull() ? 0 : successValue(answer);
    std::optional<std::string> msg;
    if (answer["msg"].isString()) msg = answer["msg"].asString();
    if (successBlock) successBlock(answer, success, msg);
  }
  removewItem();
}

void MHAsiNetworkItem::removewItem() {
  std::weak_ptr<MHAsiNetworkItem> weakSelf = weak_from_this();
  foundation::mainQueue().after(kReleaseDelay, [weakSelf] {
    auto self = weakSelf.lock();
    if (!self) return;
    if (auto delegate = self->delegate_.lock()) delegate->netWorkWillDealloc(self);
  });
}

}  // namespace velmorta
