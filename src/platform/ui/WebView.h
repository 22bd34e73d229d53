#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/ui/View.h"

namespace ui {

// Kinds of data a web view turns into links.
enum DataDetectorTypes : unsigned {
  DataDetectorTypeNone = 0,
  DataDetectorTypePhoneNumber = 1 << 0,
  DataDetectorTypeLink = 1 << 1,
  DataDetectorTypeAddress = 1 << 2,
  DataDetectorTypeCalendarEvent = 1 << 3,
  DataDetectorTypeAll = 0xffffffffu,
};

// Shows a document. Headless, it records what it was asked to load: each request's URL, and for
// a file URL whether the file could be read and how long it is. It fetches nothing from the
// network.
class WebView : public View {
 public:
  WebView() = default;
  explicit WebView(const Rect& frame) : View(frame) {}
  std::string kind() const override { return "WebView"; }

  struct Load {
    std::string url;   // as requested
    std::string path;  // the file's path, for a file URL
    bool loaded = false;
    std::uintmax_t bytes = 0;
    std::string error;  // why nothing was shown
  };

  void loadRequest(const foundation::Url& url);
  // Every load, oldest first; the last one is what the view shows.
  const std::vector<Load>& loads() const { return loads_; }
  const Load* currentLoad() const { return loads_.empty() ? nullptr : &loads_.back(); }

  unsigned dataDetectorTypes() const { return dataDetectorTypes_; }
  void setDataDetectorTypes(unsigned types) { dataDetectorTypes_ = types; }
  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  // View
  std::string describeProperties() const override;

 private:
  std::vector<Load> loads_;
  unsigned dataDetectorTypes_ = DataDetectorTypePhoneNumber;
  bool scalesPageToFit_ = false;
};

}  // namespace ui
