#pragma once

#include "account/DocumentViewController.h"

namespace velmorta {

// "常见问题": the answers to common questions, a document of the bundle.
class CJWTViewController : public DocumentViewController {
 public:
  CJWTViewController();

  static constexpr const char* kDocumentName = "app常见问题.doc";
};

}  // namespace velmorta
