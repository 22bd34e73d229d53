#pragma once

#include <memory>
#include <string>

#include "net/NetTypes.h"
#include "platform/foundation/HttpClient.h"

namespace velmorta {

class MHAsiNetworkItem;

class MHAsiNetworkDelegate {
 public:
  virtual ~MHAsiNetworkDelegate() = default;
  virtual void netWorkWillDealloc(const std::shared_ptr<MHAsiNetworkItem>& item) = 0;
};

// One request: sends itself on creation and reports to its delegate 0.5 s after it completed.
class MHAsiNetworkItem : public std::enable_shared_from_this<MHAsiNetworkItem> {
 public:
  static constexpr int kPost = 2;
  static constexpr double kReleaseDelay = 0.5;

  MHAsiNetworkItem(int networkType, std::string url, Params params, SuccessBlock successBlock,
                   FailureBlock failureBlock, bool showHUD,
                   std::weak_ptr<MHAsiNetworkDelegate> delegate, AnswerDecoder decoder = {});
  ~MHAsiNetworkItem();

  // Shows the overlay when asked and starts the POST.
  void start();

  int networkType() const { return networkType_; }
  const std::string& url() const { return url_; }
  const Params& params() const { return params_; }
  bool showHUD() const { return showHUD_; }
  bool isFinished() const { return finished_; }

  // Items that have ended in this process.
  static int endedCount();

 private:
  void complete(foundation::HttpResponse response);
  void removewItem();

  int networkType_;
  std::string url_;
  Params params_;
  SuccessBlock successBlock_;
  FailureBlock failureBlock_;
  bool showHUD_;
  std::weak_ptr<MHAsiNetworkDelegate> delegate_;
  AnswerDecoder decoder_;
  bool finished_ = false;
};

}  // namespace velmorta
