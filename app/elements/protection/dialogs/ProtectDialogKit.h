#pragma once

// Building blocks of the protective elements' dialogs: typed numbers read
// strictly (a text that is no number is refused with a message, never read
// as 0), the product boxes (maker, group, type) filled from the breaker
// database with the stored names selected, and the caption of the detail
// sheet.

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

// The value of a typed text when the whole text (blanks around it aside) is
// one finite number; nothing for an empty text, letters, "nan" or "inf".
std::optional<double> ParseNumber(const std::string& text);

// A typed field that OK checks before the model's own check.
struct TypedField {
    unsigned id;       // control id of the edit or editable combo box
    const char* label; // its label, as the message names it
    bool negativeAllowed = false;
    // The range a value must lie in (both ends included).
    double minimum = -HUGE_VAL;
    double maximum = HUGE_VAL;
};

// Whether a value lies in the field's range.
bool IsInRange(const TypedField& field, double value);

// The first field whose text is no number (or negative where that is not
// allowed, or outside its range) gets the message that says so and the
// focus; its id, else 0.
unsigned DoCheckTypedFields(machinedlg::CRowDialog& dialog,
                            std::initializer_list<TypedField> fields);

// The ratings the breaker database holds for the devices of a kind (1 relay,
// 2 low-voltage breaker, 3 thermal relay, 4 contactor): the smallest and the
// largest. Without the database, or without a rating of the kind, the
// physical bounds of any rating (kLowestCurrent to kHighestCurrent).
struct RatedRange {
    double minimum;
    double maximum;
};
RatedRange GetRatedRange(int32_t kindFlag);

// The physical bounds the typed values of the protective dialogs are held
// to: no device is rated below a milliampere, no current of an installation
// reaches a million amperes, and no
// breaker operates faster than a millisecond; a disconnection time beyond
// 100 s protects no one (the longest any rule allows is 5 s); no voltage of
// these installations reaches a million volts.
constexpr double kLowestCurrent = 0.001;     // A
constexpr double kHighestCurrent = 1e6;      // A
constexpr double kHighestCapacity = 1e3;     // kA
constexpr double kShortestTime = 0.001;      // s
constexpr double kLongestDisconnect = 100.0; // s
constexpr double kHighestVoltage = 1e6;      // V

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
