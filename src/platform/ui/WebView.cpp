/*
 * Registers the WebView kind with the interface loader during static initialisation, and records
 * each load request. Only a file URL naming an existing regular file counts as loaded, with its
 * size. Every other request is kept as a failed load with a reason, and a warning is logged.
 */
#include "platform/ui/WebView.h"

#include <filesystem>
#include <system_error>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/ui/InterfaceLoader.h"

namespace ui {
namespace {

// {"kind": "WebView", "scalesPageToFit": true}
[[maybe_unused]] const bool kRegistered = [] {
  InterfaceLoader::registerKind(
      "WebView", [](const foundation::Json&) { return std::make_shared<WebView>(); },
      [](View& view, const foundation::Json& node) {
        auto* web = dynamic_cast<WebView*>(&view);
        // A scalesPageToFit that is missing or not a boolean leaves the view's default in place.
        if (web && node["scalesPageToFit"].isBool()) {
          web->setScalesPageToFit(node["scalesPageToFit"].asBool());
        }
      });
  return true;
}();

}  // namespace

void WebView::loadRequest(const foundation::Url& url) {
  Load load;
  load.url = url.absoluteString();
  if (!url.isFileUrl()) {
    load.error = "not a file URL";
  } else {
    load.path = url.path();
    std::error_code error;
    // An empty path, or any filesystem error, counts as no such file; passing an error_code keeps
    // the filesystem calls from throwing.
    if (load.path.empty() || !std::filesystem::is_regular_file(load.path, error)) {
      load.error = "no such file";
    } else {
      load.bytes = std::filesystem::file_size(load.path, error);
      load.loaded = !error;
      if (error) load.error = error.message();
    }
  }
  if (!load.loaded) {
    foundation::Log::warning("WebView: cannot show \"" + load.url + "\": " + load.error);
  }
  loads_.push_back(std::move(load));
}

std::string WebView::describeProperties() const {
  std::string out;
  if (const Load* load = currentLoad()) {
    // Only the latest load is described, with " failed" added when it did not load.
    out += " url=" + load->url + (load->loaded ? "" : " failed");
  }
  if (scalesPageToFit_) out += " scalesPageToFit";
  return out + View::describeProperties();
}

}  // namespace ui
