/*
 * Digests the ignore flag and the six sizes, so an edit to a plain field shows in the version.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutHash.h"

namespace engine {

uint64_t LayoutElement::LayoutVersion() const {
    LayoutHash hash;
    hash.Mix(IgnoreLayout);
    for (float v : {MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight}) hash.Mix(v);
    return hash.Value;
}

} // namespace engine
