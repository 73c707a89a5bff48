#pragma once

// Small helpers of the skeleton's passes (CCalcSkeleton*.cpp): the needs'
// variant of a pass, id lists in list order merged, and the opposite
// direction.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace calcskeleton {

// The needs' variant of a pass: three-phase with the motor effects kept
// (0) or dead (1), the loop (2).
inline size_t VariantOf(bool loop, int32_t keepMotorEffects) {
    return loop ? 2 : keepMotorEffects == 1 ? 0 : 1;
}

// Two lists of ids in list order merged into out (not one of them).
inline void MergeInto(const std::vector<int32_t>& a, const std::vector<int32_t>& b,
                      std::vector<int32_t>& out) {
    out.resize(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), out.begin());
}

// Two lists of ids in list order, without an id in common, merged into
// out; where the second holds few, the stretches of the first between them
// are copied whole, each of the few put in the place a search finds.
inline void MergeIds(const int32_t* many, size_t nMany, const int32_t* few, size_t nFew,
                     std::vector<int32_t>& out) {
    out.resize(nMany + nFew);
    int32_t* to = out.data();
    if (nFew * 8 > nMany) {
        std::merge(many, many + nMany, few, few + nFew, to);
        return;
    }
    const int32_t* from = many;
    const int32_t* const end = many + nMany;
    for (size_t k = 0; k < nFew; ++k) {
        const int32_t* at = std::lower_bound(from, end, few[k]);
        to = std::copy(from, at, to);
        *to++ = few[k];
        from = at;
    }
    std::copy(from, end, to);
}

inline int32_t Opposite(int32_t d) {
    // up <-> down, left <-> right, in the order of the directions enum.
    return d ^ 1;
}

} // namespace calcskeleton
