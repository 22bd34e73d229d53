#pragma once

#include <memory>

#include "platform/ui/SearchBar.h"

namespace ui {

class SearchController;
class ViewController;

// Told to update the results when the search controller becomes active and after every change
// the user makes to its search bar's text.
class SearchResultsUpdating {
 public:
  virtual ~SearchResultsUpdating() = default;
  virtual void updateSearchResultsForSearchController(SearchController& searchController) = 0;
};

// Owns a search bar and runs a search: a tap into the bar makes it active (the cancel button
// shows), the cancel button makes it inactive again (the text is cleared, the field gives up the
// keyboard, the cancel button hides). With no results controller the results show wherever the
// updater puts them. The dimming and hiding flags are recorded for the look.
class SearchController {
 public:
  explicit SearchController(std::shared_ptr<ViewController> searchResultsController);
  ~SearchController();
  SearchController(const SearchController&) = delete;
  SearchController& operator=(const SearchController&) = delete;

  const std::shared_ptr<SearchBar>& searchBar() const { return searchBar_; }
  const std::shared_ptr<ViewController>& searchResultsController() const {
    return resultsController_;
  }

  std::shared_ptr<SearchResultsUpdating> searchResultsUpdater() const { return updater_.lock(); }
  void setSearchResultsUpdater(std::weak_ptr<SearchResultsUpdating> updater) {
    updater_ = std::move(updater);
  }

  bool dimsBackgroundDuringPresentation() const { return dimsBackground_; }
  void setDimsBackgroundDuringPresentation(bool dims) { dimsBackground_ = dims; }
  bool hidesNavigationBarDuringPresentation() const { return hidesNavigationBar_; }
  void setHidesNavigationBarDuringPresentation(bool hides) { hidesNavigationBar_ = hides; }

  bool isActive() const { return active_; }
  // Active: the cancel button shows and the bar takes the keyboard. Inactive: as a cancel tap,
  // without telling the bar's delegate.
  void setActive(bool active);

 private:
  friend class SearchBar;
  void activate();
  void textDidChange();
  void updateResults();

  std::shared_ptr<ViewController> resultsController_;
  std::shared_ptr<SearchBar> searchBar_;
  std::weak_ptr<SearchResultsUpdating> updater_;
  bool dimsBackground_ = true;
  bool hidesNavigationBar_ = true;
  bool active_ = false;
};

}  // namespace ui
