#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/MHAsiNetworkItem.h"

namespace velmorta {

// Owns the running requests, and the finished ones until their release 0.5 s later.
class MHAsiNetworkHandler : public MHAsiNetworkDelegate,
                            public std::enable_shared_from_this<MHAsiNetworkHandler> {
 public:
  static std::shared_ptr<MHAsiNetworkHandler> sharedInstance();

  // Starts a POST of `params` to `url` and keeps its item until the item is released.
  std::shared_ptr<MHAsiNetworkItem> startPost(const std::string& url, Params params,
                                              SuccessBlock successBlock, FailureBlock failureBlock,
                                              bool showHUD, AnswerDecoder decoder = {});

  const std::vector<std::shared_ptr<MHAsiNetworkItem>>& items() const { return items_; }
  const std::shared_ptr<MHAsiNetworkItem>& netWorkItem() const { return netWorkItem_; }

  // MHAsiNetworkDelegate
  void netWorkWillDealloc(const std::shared_ptr<MHAsiNetworkItem>& item) override;

  // Whether every request sent so far has been answered and its completion has run.
  bool isIdle() const;

  // Drops all bookkeeping (between tests).
  void reset();

 private:
  std::vector<std::shared_ptr<MHAsiNetworkItem>> items_;
  std::shared_ptr<MHAsiNetworkItem> netWorkItem_;
};

}  // namespace velmorta
