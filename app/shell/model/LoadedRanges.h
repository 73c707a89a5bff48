#pragma once

#include "app/elements/frame/FieldRanges.h"

#include <cstdint>
#include <string>
#include <vector>

class CEleHead;

// The stored values of an element model that enter the calculation or a
// label, each with the range of the field that edits it (or, for a value
// no field edits, the range it is held to) and what the program itself
// writes there beyond that range, as a loaded element is held to them.
std::vector<fieldrange::Held> LoadedRangedValues(int32_t kind, const CEleHead* model);

// What the element holds together that the program never writes, though
// each value lies in its range: a wire laid by a method of the other core
// kind, or a wire group with more than one of its diameter, insulation and
// distance typed over the calculated ones. The refusal's words after
// "holds " (the fields quoted, their values and why), or "" when it holds
// none.
std::string LoadedPairingRefusal(int32_t kind, const CEleHead* model);
