/*
 * Runs the search state for a bar it creates and owns. It stores a raw pointer to itself in the
 * bar and clears it in its destructor, so the bar stops calling it once it is gone. activate and
 * setActive(false) act only on a real change of state. The updater hears on activation and on each
 * text change.
 */
#include "platform/ui/SearchController.h"

#include "platform/ui/ViewController.h"

namespace ui {

SearchController::SearchController(std::shared_ptr<ViewController> searchResultsController)
    : resultsController_(std::move(searchResultsController)),
      searchBar_(std::make_shared<SearchBar>()) {
  searchBar_->controller_ = this;
}

SearchController::~SearchController() {
  searchBar_->controller_ = nullptr;
}

void SearchController::setActive(bool active) {
  if (active) {
    activate();
    searchBar_->becomeFirstResponder();
    return;
  }
  if (!active_) return;
  auto keep = searchBar_;
  active_ = false;
  searchBar_->resignFirstResponder();
  // setText reports nothing, so clearing sends no text change to the bar's delegate or the
  // updater.
  searchBar_->setText("");
  searchBar_->setShowsCancelButton(false);
}

void SearchController::activate() {
  if (active_) return;
  active_ = true;
  searchBar_->setShowsCancelButton(true);
  updateResults();
}

void SearchController::textDidChange() {
  updateResults();
}

void SearchController::updateResults() {
  if (auto updater = searchResultsUpdater()) updater->updateSearchResultsForSearchController(*this);
}

}  // namespace ui
