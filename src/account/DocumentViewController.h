#pragma once

#include <memory>
#include <string>

#include "platform/ui/WebView.h"
#include "widgets/BaseViewController.h"

namespace velmorta {

// A page that shows one document of the application bundle in a web view, fitted to the width,
// with phone numbers, links, addresses and dates turned into links. The FAQ and the user
// agreement are such pages.
class DocumentViewController : public BaseViewController {
 public:
  DocumentViewController(std::string title, std::string resourceName);

  // Looks the document up in the bundle and loads it; a missing one leaves the view empty.
  void loadData();

  // ui::ViewController
  void viewDidLoad() override;

 private:
  std::string pageTitle_;
  std::string resourceName_;
  std::shared_ptr<ui::WebView> localWebView;
};

}  // namespace velmorta
