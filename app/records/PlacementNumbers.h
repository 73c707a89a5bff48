#pragma once

// The numbers of the co-ordination placements that are not finite, as read
// so far on this thread. A label's anchor and value are worked out from where
// the label was laid, and a label laid far out on a graph gives an infinite
// one: that is the placement's, not the element's data, and the element's
// check of what it read leaves it out.

#include <cstdint>

namespace placement {

uint64_t NonFiniteReads();

} // namespace placement
