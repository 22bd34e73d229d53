// Opens nothing; sends nothing. Reads its document from the bundle each time the page opens.
#include "account/DocumentViewController.h"

#include "platform/foundation/Log.h"
#include "platform/ui/Bundle.h"

namespace velmorta {

DocumentViewController::DocumentViewController(std::string title, std::string resourceName)
    : pageTitle_(std::move(title)), resourceName_(std::move(resourceName)) {}

void DocumentViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle(pageTitle_);
  localWebView = std::make_shared<ui::WebView>(ui::mainScreenBounds());
  view()->addSubview(localWebView);
  loadData();
}

void DocumentViewController::loadData() {
  // The full file name is the resource name: the documents have no separate type.
  const auto path = ui::Bundle::mainBundle().pathForResource(resourceName_);
  foundation::Log::info("pathPDF " + path.value_or("(null)"));
  if (!path) {
    foundation::Log::warning("document missing from the bundle: " + resourceName_);
    return;
  }
  localWebView->setDataDetectorTypes(ui::DataDetectorTypeAll);
  localWebView->loadRequest(foundation::Url::fileUrl(*path));
  localWebView->setScalesPageToFit(true);
}

}  // namespace velmorta
