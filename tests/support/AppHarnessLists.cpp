// Lists and scrolling: drags, pulls, rows, items and the search bar.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/ui/ViewDump.h"
#include "support/AppHarness.h"

namespace {

// The number of dragBy calls moveFinger splits a move into; pending work runs after each one, so
// scroll callbacks see each intermediate offset.
constexpr int kDragSteps = 10;
// How far beyond a refresh strip's height a pull goes.
constexpr double kPullMargin = 10;

// Why a finger could not reach `view` now; empty when it can.
std::string unreachable(const ui::View& view, const std::shared_ptr<ui::Window>& window) {
  // The checks run in this order and the first one that fails gives the reason, so a view outside
  // the window while an alert is up is reported as blocked by the alert.
  if (!window) return "there is no window";
  if (window->hasModal()) return "an alert or sheet is up";
  if (view.window() != window) return "it is not in the window";
  if (!view.isVisibleInTree()) return "it or a superview is hidden or transparent";
  return {};
}

// A point of `cell` (window coordinates) whose tap reaches the cell itself or a plain view in it,
// not a control in it or something covering it.
std::optional<ui::Point> plainPointOf(const ui::View& cell, ui::Window& window,
                                      const ui::ScrollView& list) {
  // The part of the cell inside the list's visible area, in the cell's coordinates.
  const ui::EdgeInsets inset = list.contentInset();
  // Takes the list's bounds and removes the top and bottom content insets, which are covered by
  // bars. For example, bounds {0, 100, 375, 600} with insets top 64 and bottom 49 leave {0, 164,
  // 375, 487}.
  ui::Rect shown = list.bounds();
  shown = {shown.x, shown.y + inset.top, shown.width, shown.height - inset.top - inset.bottom};
  // Intersecting with the bounds treats the cell's frame as being in the list's own coordinates. A
  // cell that lies wholly under the insets or off screen gives an empty area and no point.
  const ui::Rect area = cell.frame().intersection(shown);
  if (area.isEmpty()) return std::nullopt;
  const ui::Rect local = area.offsetBy(-cell.frame().x, -cell.frame().y);
  // Fifteen candidates are tried: the middle row first, with x at the centre, then the quarter
  // lines, then 10% from each edge. The first candidate that passes wins, so a cell with a centred
  // button is tapped beside it.
  for (double fy : {0.5, 0.25, 0.75}) {
    for (double fx : {0.5, 0.25, 0.75, 0.1, 0.9}) {
      const ui::Point at = cell.convertPointToView(
          {local.x + local.width * fx, local.y + local.height * fy}, nullptr);
      auto hit = window.viewAtPoint(at);
      // The point is skipped when the hit is outside the cell, which means something covers it
      // there.
      if (!hit || !hit->isDescendantOfView(&cell)) continue;
      bool control = false;
      // Walks up from the hit view to the cell, but not including it. Any control on that path
      // would take the tap.
      for (auto v = hit; v && v.get() != &cell; v = v->superview()) {
        if (dynamic_cast<ui::Control*>(v.get())) control = true;
      }
      if (!control) return at;
    }
  }
  return std::nullopt;
}

}  // namespace

// On success this leaves the scroll view dragging, so the caller must end the drag with
// endDragging.
bool AppHarness::fingerDown(const std::shared_ptr<ui::ScrollView>& scrollView,
                            const std::string& call) {
  auto w = window();
  const std::string what = ui::ViewDump::line(*scrollView);
  if (auto why = unreachable(*scrollView, w); !why.empty()) {
    return refuse(call + " " + what + " refused: " + why);
  }
  // Lays the tree out first so that beginDragging judges the current content and bounds.
  w->layoutTree();
  if (!scrollView->beginDragging()) {
    return refuse(call + " " + what + " refused: it does not scroll");
  }
  return true;
}

// The step is computed from the current offset and split evenly. For example, going from y=0 to
// y=300 gives a step of -30; ten -30 translations move the offset by +30 each. Edge resistance in
// dragBy can leave the offset short of the target.
void AppHarness::moveFinger(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point toOffset) {
  const ui::Point from = scrollView->contentOffset();
  // The content follows the finger: the offset moves against the translation.
  const ui::Point step{(from.x - toOffset.x) / kDragSteps, (from.y - toOffset.y) / kDragSteps};
  for (int i = 0; i < kDragSteps; ++i) {
    scrollView->dragBy(step);
    runPending();
  }
}

bool AppHarness::drag(const std::shared_ptr<ui::ScrollView>& scrollView, ui::Point toOffset) {
  if (!scrollView) return refuse("drag: no such scroll view");
  if (!fingerDown(scrollView, "drag of")) return false;
  moveFinger(scrollView, toOffset);
  // Lets go with zero velocity. A view can still decelerate afterwards, for example when a paging
  // view snaps to a page.
  scrollView->endDragging({0, 0});
  runPending();
  // Moves the manual clock by the whole deceleration duration only while decelerating, so that
  // didEndDecelerating fires. A drag that ends at rest takes no clock time.
  if (scrollView->isDecelerating()) advance(ui::ScrollView::kDecelerationDuration);
  runPending();
  return true;
}

bool AppHarness::pullTo(const std::shared_ptr<ui::ScrollView>& scrollView, const std::string& call,
                        double targetY) {
  const double startY = scrollView->contentOffset().y;
  moveFinger(scrollView, {scrollView->contentOffset().x, targetY});
  const double reached = scrollView->contentOffset().y;
  // Checks the direction of travel with a 1e-6 tolerance. For example, starting at 0 with a target
  // of -70, reaching -69.9 counts as not pulled.
  const bool pulled = targetY < startY ? reached <= targetY + 1e-6 : reached >= targetY - 1e-6;
  // The drag is ended before refusing, so a failed pull never leaves the view dragging.
  scrollView->endDragging({0, 0});
  runPending();
  if (!pulled) {
    return refuse(call + " " + ui::ViewDump::line(*scrollView) +
                  ": the content did not follow the finger");
  }
  return true;
}

bool AppHarness::pullDown(const std::shared_ptr<ui::ScrollView>& scrollView) {
  if (!scrollView) return refuse("pullDown: no such scroll view");
  if (!fingerDown(scrollView, "pullDown on")) return false;
  // Aims at the minimum offset minus the header height minus the 10-point margin. For example, a
  // minimum of -64 and a 50-point header give -124.
  return pullTo(scrollView, "pullDown on",
                scrollView->minimumContentOffset().y - (ui::RefreshHeader::kHeight + kPullMargin));
}

bool AppHarness::pullUp(const std::shared_ptr<ui::ScrollView>& scrollView) {
  if (!scrollView) return refuse("pullUp: no such scroll view");
  if (!fingerDown(scrollView, "pullUp on")) return false;
  // The mirror image of pullDown: aims past the maximum offset by the footer height plus the
  // margin.
  return pullTo(scrollView, "pullUp on",
                scrollView->maximumContentOffset().y + ui::RefreshFooter::kHeight + kPullMargin);
}

std::shared_ptr<ui::TableViewCell> AppHarness::cell(const std::shared_ptr<ui::TableView>& table,
                                                    int section, int row) {
  const std::string where = "row " + ui::toString(ui::IndexPath{section, row});
  if (!table) {
    refuse("cell: no such table");
    return nullptr;
  }
  // Lays out before the range check so that the section and row counts reflect the current data.
  if (auto w = window()) w->layoutTree();
  table->layoutIfNeeded();
  // Negative indexes and indexes at or past the counts are refused here, before any scrolling.
  if (section < 0 || section >= table->numberOfSections() || row < 0 ||
      row >= table->numberOfRowsInSection(section)) {
    refuse("cell: " + ui::ViewDump::line(*table) + " has no " + where);
    return nullptr;
  }
  // The None position with no animation scrolls only as far as needed. The layout that follows
  // creates the cell for the row.
  table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::None, false);
  if (auto w = window()) w->layoutTree();
  table->layoutIfNeeded();
  auto found = table->cellForRowAtIndexPath({section, row});
  if (!found) refuse("cell: " + where + " of " + ui::ViewDump::line(*table) + " shows no cell");
  return found;
}

bool AppHarness::tapRow(const std::shared_ptr<ui::TableView>& table, int section, int row) {
  if (!table) return refuse("tapRow: no such table");
  auto w = window();
  const std::string what =
      "row " + ui::toString(ui::IndexPath{section, row}) + " of " + ui::ViewDump::line(*table);
  // Reachability is checked before cell() scrolls anything. Passing this check also means `w` is
  // not null when it is dereferenced below.
  if (auto why = unreachable(*table, w); !why.empty()) {
    return refuse("tapRow on " + what + " refused: " + why);
  }
  auto rowCell = cell(table, section, row);
  if (!rowCell) return false;
  auto at = plainPointOf(*rowCell, *w, *table);
  if (!at) {
    return refuse("tapRow on " + what +
                  " refused: every point of it is covered or taken by a control");
  }
  // Taps through the window so that hit-testing and gesture handling run as they would for a
  // finger, then runs what the tap scheduled.
  w->tap(*at);
  runPending();
  return true;
}

bool AppHarness::tapItem(const std::shared_ptr<ui::CollectionView>& collection, int item,
                         int section) {
  if (!collection) return refuse("tapItem: no such collection");
  auto w = window();
  const ui::IndexPath path{section, item};
  const std::string what = "item " + ui::toString(path) + " of " + ui::ViewDump::line(*collection);
  if (auto why = unreachable(*collection, w); !why.empty()) {
    return refuse("tapItem on " + what + " refused: " + why);
  }
  w->layoutTree();
  // Unlike cell(), there is no layoutIfNeeded on the collection here; the counts are read after
  // the window's layout.
  if (section < 0 || section >= collection->numberOfSections() || item < 0 ||
      item >= collection->numberOfItemsInSection(section)) {
    return refuse("tapItem: there is no " + what);
  }
  collection->scrollToItemAtIndexPath(path, ui::CollectionViewScrollPosition::None, false);
  w->layoutTree();
  auto itemCell = collection->cellForItemAtIndexPath(path);
  if (!itemCell) return refuse("tapItem: " + what + " shows no cell");
  auto at = plainPointOf(*itemCell, *w, *collection);
  if (!at) {
    return refuse("tapItem on " + what +
                  " refused: every point of it is covered or taken by a control");
  }
  w->tap(*at);
  runPending();
  return true;
}

bool AppHarness::typeSearch(const std::shared_ptr<ui::SearchBar>& searchBar,
                            const std::string& text) {
  if (!searchBar) return refuse("typeSearch: no such search bar");
  // type() applies the focusing rule: it taps the field unless the field is already first
  // responder.
  return type(searchBar->searchField(), text);
}

bool AppHarness::clearSearch(const std::shared_ptr<ui::SearchBar>& searchBar) {
  if (!searchBar) return refuse("clearSearch: no such search bar");
  const std::string what = ui::ViewDump::line(*searchBar);
  if (auto why = unreachable(*searchBar, window()); !why.empty()) {
    return refuse("clearSearch on " + what + " refused: " + why);
  }
  // pressClearButton answers false when the field has no text, and that answer is turned into a
  // refusal.
  if (!searchBar->pressClearButton()) {
    return refuse("clearSearch on " + what + " refused: there is no text to clear");
  }
  runPending();
  return true;
}

bool AppHarness::tapSearchCancel(const std::shared_ptr<ui::SearchBar>& searchBar) {
  if (!searchBar) return refuse("tapSearchCancel: no such search bar");
  if (!searchBar->showsCancelButton()) {
    return refuse("tapSearchCancel: " + ui::ViewDump::line(*searchBar) + " shows no cancel button");
  }
  // tap() applies the usual refusals, for example to a hidden button or while an alert is up.
  return tap(searchBar->cancelButton());
}
