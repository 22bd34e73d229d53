#pragma once

#include "account/DocumentViewController.h"

namespace velmorta {

// "用户协议": the user agreement, a document of the bundle.
class ProtocolViewController : public DocumentViewController {
 public:
  ProtocolViewController();

  static constexpr const char* kDocumentName = "沐电网用户使用协议.docx";
};

}  // namespace velmorta
