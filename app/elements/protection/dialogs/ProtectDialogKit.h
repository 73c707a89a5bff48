#pragma once

// Building blocks of the protective elements' dialogs: the range of the
// ratings the breaker database holds, the product boxes (maker, group, type)
// filled from the breaker database with the stored names selected, and the
// caption of the detail sheet. Typed numbers are read by TypedNumber.h.

#include "app/elements/frame/dialogs/TypedNumber.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class CInfoBase;
class CReadBase;
class QComboBox;

namespace machinedlg {
class CRowDialog;
}

namespace protectdlg {

// The ratings the breaker database holds for the devices of a kind (1 relay,
// 2 low-voltage breaker, 3 thermal relay, 4 contactor): the smallest and the
// largest. Without the database, or without a rating of the kind, the
// physical bounds of any rating (kLowestCurrent to kHighestCurrent).
struct RatedRange {
    double minimum;
    double maximum;
};
RatedRange GetRatedRange(int32_t kindFlag);

// The physical bounds of the typed values (the one reading of every element
// dialog's numbers holds them).
using typednum::kHighestCapacity;
using typednum::kHighestCurrent;
using typednum::kHighestVoltage;
using typednum::kLongestDisconnect;
using typednum::kLowestCurrent;
using typednum::kShortestTime;

// Fills a box with the makers of the selection's kind and selects the
// stored maker by its name; a name the database lacks is warned about
// (table "Manufacturer") and leaves the box without a selection. True when
// the stored maker was found.
bool DoFillMakers(QComboBox* box, const CInfoBase& selection);
// The groups of the stored maker, the stored group selected ("Break_Group").
bool DoFillGroups(QComboBox* box, const CInfoBase& selection);
// The types of the stored maker and group, the stored type selected
// ("Break_Type"); a stored type the database lacks is shown by its name, as
// an entry without an id.
bool DoFillTypes(QComboBox* box, const CInfoBase& selection);

// The product boxes of a dialog with one characteristic (maker, group or
// series, type), chained: a new maker, or a new group of a chosen maker,
// takes its id and name into the selection, marks the type data unread and
// empties the boxes below it (quietly); a new type likewise. Then chain is
// called with the step that follows: 0 the groups, 1 the types, 2 the
// type's own data. Choosing what is already chosen changes nothing.
struct ProductBoxes {
    QComboBox* maker;
    QComboBox* group;
    QComboBox* type;
};
void ConnectProductBoxes(machinedlg::CRowDialog& dialog, const ProductBoxes& boxes,
                         CInfoBase& selection, CReadBase& read,
                         const std::function<void(int step)>& chain);

// The item id of a box's entry, 0 without one.
int32_t ItemId(const QComboBox* box, int index);

// "Detail - [type]": the caption of the detail sheet of a type.
std::string DetailCaption(const std::string& typeName);

} // namespace protectdlg
