// Opens nothing; sends nothing. The FAQ document page.
#include "account/CJWTViewController.h"

namespace velmorta {

CJWTViewController::CJWTViewController() : DocumentViewController("常见问题", kDocumentName) {}

}  // namespace velmorta
