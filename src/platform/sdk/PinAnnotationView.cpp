/*
 * Builds a pin view by passing the annotation and reuse identifier to AnnotationView with the
 * pin's standard 16×32 size.
 */
#include "platform/sdk/PinAnnotationView.h"

namespace sdk {

PinAnnotationView::PinAnnotationView(std::shared_ptr<Annotation> annotation,
                                     std::string reuseIdentifier)
    : AnnotationView(std::move(annotation), std::move(reuseIdentifier), kDefaultSize) {}

}  // namespace sdk
