// Opens nothing; sends nothing. The user agreement document page.
#include "account/ProtocolViewController.h"

namespace velmorta {

ProtocolViewController::ProtocolViewController()
    : DocumentViewController("用户协议", kDocumentName) {}

}  // namespace velmorta
