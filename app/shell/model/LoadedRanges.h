#pragma once

#include "app/elements/frame/FieldRanges.h"

#include <cstdint>
#include <vector>

class CEleHead;

// The stored values of an element model that enter the calculation or a
// label, each with the range of the field that edits it (or, for a value
// no field edits, the range it is held to) and what the program itself
// writes there beyond that range, as a loaded element is held to them.
std::vector<fieldrange::Held> LoadedRangedValues(int32_t kind, const CEleHead* model);
