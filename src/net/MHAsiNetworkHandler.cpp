#include "net/MHAsiNetworkHandler.h"

#include <algorithm>

#include "platform/foundation/ProcessState.h"

namespace velmorta {

std::shared_ptr<MHAsiNetworkHandler> MHAsiNetworkHandler::sharedInstance() {
  // Never destroyed, like the run loop: items left at exit hold completions (and the screens
  // they capture) whose teardown must not run after the platform's own singletons.
  static const auto* instance =
      new std::shared_ptr<MHAsiNetworkHandler>(std::make_shared<MHAsiNetworkHandler>());
  return *instance;
}

// Requests of an earlier test that never completed must not hold up the next one.
const foundation::ProcessState::Registrar registrar(foundation::ProcessState::Stage::Requests, [] {
  MHAsiNetworkHandler::sharedInstance()->reset();
});

std::shared_ptr<MHAsiNetworkItem> MHAsiNetworkHandler::startPost(
    const std::string& url, Params params, SuccessBlock successBlock, FailureBlock failureBlock,
    bool showHUD, AnswerDecoder decoder) {
  auto item = std::make_shared<MHAsiNetworkItem>(
      MHAsiNetworkItem::kPost, url, std::move(params), std::move(successBlock),
      std::move(failureBlock), showHUD, std::weak_ptr<MHAsiNetworkDelegate>(shared_from_this()),
      std::move(decoder));
  netWorkItem_ = item;
  items_.push_back(item);
  item->start();
  return item;
}

void MHAsiNetworkHandler::netWorkWillDealloc(const std::shared_ptr<MHAsiNetworkItem>& item) {
  items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
  // Dropped whenever any item goes, even when it refers to a newer one.
  netWorkItem_.reset();
}

bool MHAsiNetworkHandler::isIdle() const {
  return std::all_of(items_.begin(), items_.end(),
                     [](const auto& item) { return item->isFinished(); });
}

void MHAsiNetworkHandler::reset() {
  items_.clear();
  netWorkItem_.reset();
}

}  // namespace velmorta
