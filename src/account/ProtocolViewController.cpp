#include "account/ProtocolViewController.h"

namespace velmorta {

ProtocolViewController::ProtocolViewController()
    : DocumentViewController("用户协议", kDocumentName) {}

}  // namespace velmorta
