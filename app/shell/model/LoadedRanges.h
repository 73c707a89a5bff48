#pragma once

#include "app/elements/frame/FieldRanges.h"

#include <cstdint>
#include <vector>

class CEleHead;

// The stored values of an element model that its dialog's fields edit, each
// with its field's range, as a loaded element is held to them. Values the
// program computes or reads from a database (which no range bounds), and
// voltages, which a new element takes from its neighbours (0 where it has
// none), are not among them.
std::vector<fieldrange::Held> LoadedRangedValues(int32_t kind, const CEleHead* model);
