/*
 * Holds the fixed header of every report table: one column-title array per table, one flat width
 * array whose sections follow the table order, and one CHeaderSpec per table that ties a kind, two
 * numbers, a width preset, a title count and the titles together. The protection row builders in
 * CPrintData hand a spec's indent, count and start to DoSetRow, and then fill cells by index, so a
 * row's cell indexes must line up with the titles of its spec. Element tables carry their element
 * kind and 26. The calculation-results and protection tables carry 0 in both places. The
 * auto-selection titles are built at compile time from the low-voltage breaker's titles plus one
 * more column.
 */
#include "app/reports/ReportTables.h"

#include "app/records/ElementKinds.h"
#include "app/reports/CPrintData.h"

#include <array>
#include <cstddef>

namespace reporttable {

// Column widths of all 21 tables in one array. The sections are in the same order as the specs at
// the end, and each is as long as its table's title array: source 8, high-voltage breaker 13,
// low-voltage breaker 17, auto-selection 18, and so on. The number in each section comment is that
// section's first index, the previous start plus the previous count; for example wire starts at
// 103, which is bus-bar's 88 + 15. The declared size 269 is electric shock's 252 + 17, so an added
// column shifts every later start and raises the size.
const int32_t kPresetWidth[269] = {
    // Data of elements: source (0)
    182, 156, 182, 182, 182, 234, 234, 234,
    // high-voltage circuit breaker (8)
    182, 156, 182, 182, 208, 208, 234, 260, 234, 234, 182, 182, 208,
    // three-phase transformer (21)
    182, 156, 156, 182, 182, 182, 182, 234, 234, 234, 208, 182, 182,
    // single-phase transformer (34)
    182, 156, 156, 182, 182, 182, 182, 234, 234, 234, 208, 182, 182,
    // generator (47)
    182, 156, 182, 182, 182, 208, 208, 208, 208, 208, 208, 208,
    // motor effect (59)
    182, 156, 182, 182, 208, 182, 182, 208, 208, 208, 208, 208,
    // zero conductor (71)
    182, 156, 130, 182,
    // bus-duct (75)
    182, 156, 130, 182, 182, 182, 130, 156, 130, 260, 260, 260, 234,
    // bus-bar (88)
    182, 156, 130, 182, 182, 182, 182, 130, 156, 130, 156, 260, 260, 260, 234,
    // wire (103)
    182, 156, 130, 286, 182, 182, 182, 130, 156, 130, 156, 234, 234, 234, 234,
    // low-voltage circuit breaker (118)
    182, 156, 104, 312, 286, 78, 130, 130, 130, 130, 156, 156, 156, 286, 104, 182, 182,
    // contactor + thermal relay (135)
    182, 156, 182, 260, 208, 182, 260, 182, 182, 182,
    // motor (145)
    182, 156, 156, 182, 182, 182, 182, 182, 182, 208,
    // general load (155)
    182, 156, 156, 182, 182, 182, 182, 182,
    // capacitor (163)
    182, 156, 156, 156, 156, 182, 208, 208, 156, 208, 182,
    // calculation results (174)
    182, 208, 182, 182, 182, 208, 208, 208, 208, 208, 208, 234, 234,
    // results of automatic selection (187)
    182, 156, 104, 312, 286, 78, 130, 130, 130, 130, 130, 130, 130, 286, 104, 156, 182, 130,
    // back-up protection (205)
    182, 182, 156, 104, 312, 364, 78, 130, 130, 130, 130, 130, 364, 156, 182,
    // discrimination results (220)
    182, 182, 156, 104, 312, 286, 78, 130, 130, 130, 130, 130, 130, 156, 286, 156, 234,
    // wire protection (237)
    182, 156, 130, 260, 156, 182, 182, 130, 156, 338, 182, 182, 234, 208, 182,
    // protection against electric shock (252)
    182, 156, 104, 260, 286, 78, 130, 130, 130, 130, 208, 156, 156, 156, 208, 260, 156};

namespace {

// The titles of a table and one more column after them.
template <size_t N>
constexpr std::array<const char*, N + 1> WithLast(const char* const (&titles)[N],
                                                  const char* last) {
    // The {} value-initialises every slot, which a constexpr function needs before C++20 even
    // though the loop overwrites each slot.
    std::array<const char*, N + 1> all{};
    for (size_t i = 0; i < N; ++i)
        all[i] = titles[i];
    // The extra title takes index N. For the 17 breaker titles that is index 17, the cell the
    // auto-selection row fills with "x".
    all[N] = last;
    return all;
}

// The tallest of these titles has two lines, which is why the source spec's second value is 70.
const char* const kSourceTitles[] = {"Ref.No.",        "Voltage",       "Phase",
                                     "Capacity",       "X/R",           "Resistance\r\nR",
                                     "Reactance\r\nX", "Impedance\r\nZ"};

// Thirteen titles, the tallest three lines high (105). The high-voltage discrimination row puts
// its texts under the discrimination titles, not these.
const char* const kHVCBTitles[] = {"Ref.No.",
                                   "Voltage",
                                   "Rated\r\nCurrent",
                                   "Breaking\r\nCapacity",
                                   "CT\r\nprimary\r\ncurrent",
                                   "CT\r\nsecondary\r\ncurrent",
                                   "OCR type",
                                   "Characteristics",
                                   "Pick up\r\ncurrent",
                                   "Operating\r\ntime",
                                   "Instantaneous\r\npick up\r\ncurrent",
                                   "ON\r\nor\r\nOFF",
                                   "Short-circuit\r\ncurrent I\"k3\r\ndirect / total"};

// Thirteen titles matching the 13 widths at index 21. The last one names the direct three-phase
// current, the one the single-phase array below leaves empty.
const char* const kTrans3Titles[] = {"Ref.No.",
                                     "Primary\r\nvoltage",
                                     "Secondary\r\nvoltage",
                                     "Phase /\r\nEarthing\r\nsystem",
                                     "Capacity",
                                     "Rated\r\nCurrent",
                                     "X/R",
                                     "Resistance\r\nR",
                                     "Reactance\r\nX",
                                     "Impedance\r\nZ",
                                     "Peak value of\r\nrush current",
                                     "Damping time\r\nconstant",
                                     "Short-circuit\r\ncurrent\r\nI\"k3direct"};

// The single-phase transformer's header has the three-phase titles and an
// empty last one.
const char* const kTrans1Titles[] = {"Ref.No.",
                                     "Primary\r\nvoltage",
                                     "Secondary\r\nvoltage",
                                     "Phase /\r\nEarthing\r\nsystem",
                                     "Capacity",
                                     "Rated\r\nCurrent",
                                     "X/R",
                                     "Resistance\r\nR",
                                     "Reactance\r\nX",
                                     "Impedance\r\nZ",
                                     "Peak value of\r\nrush current",
                                     "Damping time\r\nconstant",
                                     ""};

// Twelve titles. The four-line "AC component" title sets the generator spec's 140.
const char* const kGeneratorTitles[] = {"Ref.No.",
                                        "Rated\r\nvoltage",
                                        "Phase /\r\nEarthing system",
                                        "Capacity",
                                        "Rated\r\nCurrent",
                                        "Transient\r\nreactance\r\nX'd",
                                        "Sub-transient\r\nreactance\r\nX\"d",
                                        "DC time\r\nconstant\r\nTdc",
                                        "Sub-transient\r\ntime constant\r\nT\"d",
                                        "Stator\r\nresistance\r\nRa",
                                        "AC component\r\nof short-circuit\r\ncurrent\r\nIac load",
                                        "Peak value of\r\nshort-circuit\r\ncurrent\r\nIac"};

// Twelve titles, at most three lines high, matching the 12 widths at index 59.
const char* const kMotorEffTitles[] = {"Ref.No.",
                                       "Operational\r\nvoltage",
                                       "Capacity",
                                       "Rated\r\nCurrent",
                                       "Sub-transient\r\nreactance\r\nX\"m",
                                       "Rotor\r\nresistance\r\nRr",
                                       "Stator\r\nresistance\r\nRs",
                                       "Sub-transient\r\nimpedance\r\nZm",
                                       "DC time\r\nconstant\r\nTdcm",
                                       "Sub-transient\r\ntime constant\r\nT\"m",
                                       "Symmetrical\r\nshort-circuit\r\ncurrent Iacm",
                                       "Peak value of\r\nshort-circuit\r\ncurrent Iac"};

// Only four columns, the shortest table, matching the 4 widths at index 71.
const char* const kZeroCondTitles[] = {"Ref.No.", "Operational\r\nvoltage", "Phase",
                                       "Short-circuit\r\ncurrent I\"k3"};

// Thirteen titles. "Load current" and "Width" take four lines each, giving 140.
const char* const kBusDuctTitles[] = {"Ref.No.",
                                      "Operational\r\nvoltage",
                                      "Wire\r\nsystem",
                                      "Material /\r\nInsulation",
                                      "Max. temp. /\r\nAmbient\r\ntemp.",
                                      "Load current\r\nIB /\r\nVoltage\r\ndrop",
                                      "Length",
                                      "Width\r\nxThickness\r\nxNumber\r\n(mm)",
                                      "Current-\r\ncarrying\r\ncapacity\r\nIz",
                                      "Resistance\r\nR",
                                      "Reactance\r\nX",
                                      "Impedance\r\nZ",
                                      "Short-circuit\r\ncurrent I\"k3"};

// Fifteen titles. This is the bus-duct list with "Installation" and "Centre-line distance" added,
// and the last title names a force as well as the current.
const char* const kBusBarTitles[] = {"Ref.No.",
                                     "Operational\r\nvoltage",
                                     "Wire\r\nsystem",
                                     "Material /\r\nSurface",
                                     "Installation",
                                     "Max. temp. /\r\nAmbient\r\ntemp.",
                                     "Load current\r\nIB /\r\nVoltage\r\ndrop",
                                     "Length",
                                     "Width\r\nxThickness\r\nxNumber\r\n(mm)",
                                     "Current-\r\ncarrying\r\ncapacity\r\nIz",
                                     "Centre-line\r\ndistance\r\na",
                                     "Resistance\r\nR",
                                     "Reactance\r\nX",
                                     "Impedance\r\nZ",
                                     "Short-circuit\r\ncurrent\r\nI\"k3 Force"};

// Fifteen titles matching the 15 widths at index 103. Unlike the bus-bar list, the third material
// column is "Core construction", and material, insulation and ambient temperature share one title.
const char* const kWireTitles[] = {"Ref.No.",
                                   "Operational\r\nvoltage",
                                   "Wire\r\nsystem",
                                   "Material /\r\nInsulation /\r\nAmbient temp.",
                                   "Core\r\nconstruction",
                                   "Installation /\r\nNumber of\r\ncircuit",
                                   "Load current\r\nIB /\r\nVoltage\r\ndrop",
                                   "Length",
                                   "Core\r\nsize(mm\xC2\xB2)\r\nxNumber",
                                   "Current-\r\ncarrying\r\ncapacity\r\nIz",
                                   "Centre-line\r\ndistance\r\na",
                                   "Resistance\r\nR",
                                   "Reactance\r\nX",
                                   "Impedance\r\nZ",
                                   "Short-circuit\r\ncurrent\r\nI\"k3 Force"};

// Declared constexpr, unlike the other title arrays, because WithLast reads its elements while
// building kAutoSelectionTitles at compile time. A plain const array of pointers cannot be read in
// a constant expression. Its 17 titles match the 17 widths at index 118, and the five-line
// rated-current title gives this spec its 175.
constexpr const char* kLVCBTitles[] = {"Ref.No.",
                                       "Operational\r\nvoltage",
                                       "Manu-\r\nfacturer",
                                       "Kind",
                                       "Type of breakers",
                                       "Pole",
                                       "Rated\r\ncurrent\r\nor\r\nCurrent\r\nsetting",
                                       "Long-\r\ntime\r\ndelay",
                                       "Short-\r\ntime\r\ndelay",
                                       "Instan-\r\ntaneous",
                                       "Ics",
                                       "Icu or Icn",
                                       "Icu-back",
                                       "Back up breaker",
                                       "ON\r\nor\r\nOFF",
                                       "Short-\r\ncircuit\r\ncurrent\r\nI\"k3direct",
                                       "Selected by"};

// Ten titles in two halves, contactor then thermal relay, each starting with its own "Ref.No.".
// The spec below gives the whole table the contactor's kind.
const char* const kContactorThermalTitles[] = {"Ref.No.",
                                               "Operational\r\nvoltage",
                                               "Pole",
                                               "Type of contactor",
                                               "Conventional\r\nfree air\r\nthermal\r\ncurrent Ith",
                                               "Ref.No.",
                                               "Type of\r\nthermal relay",
                                               "Heater\r\ndesignation",
                                               "Current\r\nsetting",
                                               "Short-circuit\r\ncurrent\r\nI\"k3"};

// Ten titles, at most two lines high (70), matching the 10 widths at index 145.
const char* const kMotorTitles[] = {"Ref.No.",
                                    "Operational\r\nvoltage",
                                    "Phase",
                                    "Capacity",
                                    "Full load\r\ncurrent Im",
                                    "Power\r\nfactor",
                                    "Phase of\r\ncurrent",
                                    "Starting\r\ncurrent",
                                    "Starting time",
                                    "Starting inrush\r\ncurrent"};

// Eight titles. This is the motor list without capacity and inrush current, with "Load current IL"
// in place of full-load current.
const char* const kLoadTitles[] = {"Ref.No.",
                                   "Operational\r\nvoltage",
                                   "Phase",
                                   "Load current\r\nIL",
                                   "Power\r\nfactor",
                                   "Phase of\r\ncurrent",
                                   "Starting\r\ncurrent",
                                   "Starting time"};

// Eleven titles matching the 11 widths at index 163. The tallest, such as "Peak current", have
// three lines (105).
const char* const kCapacitorTitles[] = {"Ref.No.",
                                        "Operational\r\nvoltage",
                                        "Phase",
                                        "Capacity",
                                        "Electronic\r\ncapacity",
                                        "Rated\r\ncurrent\r\nIc",
                                        "Total\r\nresistance of\r\nup-stream",
                                        "Total\r\nreactance of\r\nup-stream",
                                        "Reactor",
                                        "Peak current\r\nIm/(Square root\r\nof 2)",
                                        "Peak time\r\nt0"};

// Thirteen titles. "Kind" sits at index 1 because this one table mixes elements of every kind,
// which fits its spec having kind 0.
const char* const kCalcResultsTitles[] = {"Ref.No.",
                                          "Kind",
                                          "Voltage",
                                          "Phase",
                                          "Rating",
                                          "Resistance\r\nR",
                                          "Reactance\r\nX",
                                          "Impedance\r\nZ",
                                          "Total /\r\nDirect\r\nResistance\r\nR",
                                          "Total /\r\nDirect\r\nReactance\r\nX",
                                          "Total /\r\nDirect\r\nImpedance\r\nZ",
                                          "Short-circuit\r\ncurrent I\"k3\r\ndirect",
                                          "Short-circuit\r\ncurrent I\"k3\r\ntotal"};

// The auto-selection report's columns: the breaker's own, and whether its
// type was chosen.
constexpr auto kAutoSelectionTitles = WithLast(kLVCBTitles, "Chosen");

// Fifteen titles for the cells 0 to 14 that DoMakeRowBackUp fills. "Location" receives the label
// passed to the row, and "Back up breaker" shows either the upstream type or the breaker's back-up
// type, depending on the row's downstream flag.
const char* const kBackUpTitles[] = {"Ref.No.",
                                     "Location",
                                     "Operational\r\nvoltage",
                                     "Manu-\r\nfacturer",
                                     "Kind",
                                     "Type of breakers",
                                     "Pole",
                                     "Rated\r\ncurrent\r\nor\r\nCurrent\r\nsetting",
                                     "Instan-\r\ntaneous",
                                     "Ics",
                                     "Icu or Icn",
                                     "Icu-back",
                                     "Back up breaker",
                                     "Short-\r\ncircuit\r\ncurrent\r\nI\"k3direct",
                                     "Selected by"};

// Seventeen titles for cells 0 to 16 of the discrimination row. The high-voltage row reuses them:
// the CT ratio stands under the rated-current title, part name, set current and set time under
// "Long-time delay", and the setting and band under "Instantaneous". The marker row leaves the
// short-circuit column empty.
const char* const kDiscriminationTitles[] = {"Ref.No.",
                                             "Location",
                                             "Operational\r\nvoltage",
                                             "Manu-\r\nfacturer",
                                             "Kind",
                                             "Type of breakers",
                                             "Pole",
                                             "Rated\r\ncurrent\r\nor\r\nCurrent\r\nsetting",
                                             "Long-\r\ntime\r\ndelay",
                                             "Short-\r\ntime\r\ndelay",
                                             "Instan-\r\ntaneous",
                                             "Ics",
                                             "Icu or Icn",
                                             "Selectivity\r\nlimit\r\ncurrent\r\nIs",
                                             "Upstream breaker",
                                             "Short-\r\ncircuit\r\ncurrent\r\nI\"k3direct",
                                             "Discrimination\r\nlevel"};

// Fifteen titles for cells 0 to 14 of the wire protection row. Cells 3 to 7 and 10 to 14 hold one
// four-line block per conductor group, and cells 10 to 14 show "-" per group when the row's mode
// is below 4.
const char* const kWireProtectionTitles[] = {
    "Ref.No.",
    "Operational\r\nvoltage",
    "Wire\r\nsystem",
    "Material /\r\nInsulation /\r\nAmbient temp. /\r\nCore construction",
    "Coefficient\r\nk",
    "Installation /\r\nNumber of\r\ncircuit",
    "Core\r\nsize(mm\xC2\xB2)\r\nxNumber",
    "Current-\r\ncarrying\r\ncapacity\r\nIz",
    "Rated\r\ncurrent of\r\na breaker\r\nIn",
    "Type of a breaker",
    "Short-circuit\r\ncurrent\r\nI\"k3 / \r\nI\"k1",
    "Imaginary\r\nduration\r\nt",
    "Let-through\r\nenergy\r\nI2t\r\n(MA2s)",
    "Minimum\r\ncross-sectional\r\narea of\r\nconductor\r\n(mm\xC2\xB2)",
    "Protection\r\nagainst\r\nshort-\r\ncircuit"};

// Seventeen titles for cells 0 to 16 of the electric-shock row. The last-but-one title, five lines
// high, gives the spec its 175.
const char* const kElectricShockTitles[] = {
    "Ref.No.",
    "Operational\r\nvoltage",
    "Manu-\r\nfacturer",
    "Kind",
    "Type of breakers",
    "Pole",
    "Rated\r\ncurrent\r\nor\r\nCurrent\r\nsetting",
    "Long-\r\ntime\r\ndelay",
    "Short-\r\ntime\r\ndelay",
    "Instan-\r\ntaneous",
    "Earthing\r\nSystem",
    "Nominal\r\nvoltage\r\nto earth\r\nU0",
    "Max.\r\ndisconnect\r\ntime",
    "Automatic\r\noperation\r\ncurrent\r\nIa",
    "Fault loop\r\nimpedance\r\nZs",
    "Short-circuit current\r\nI\"k1direct/2\r\n or\r\nI\"k2direct\r\nat wire-end",
    "Protection\r\nagainst\r\nelectric\r\nshock"};

// Deduces the length from the array reference at compile time. Passing a pointer instead of an
// array fails to compile rather than giving a wrong count.
template <int N> constexpr int Count(const char* const (&)[N]) {
    return N;
}

} // namespace

// In every spec the second value is 35 times the line count of the table's tallest title. Source
// titles have at most two lines (70), high-voltage breaker three (105), generator four (140) and
// low-voltage breaker five (175).
const CHeaderSpec kSource{kKindSource,          70,           26, preset::kSource,
                          Count(kSourceTitles), kSourceTitles};
// Kind kKindHVCB with thirteen titles. The discrimination table's high-voltage row does not use
// this spec; it sets kind 0 with the discrimination spec.
const CHeaderSpec kHVCB{kKindHVCB, 105, 26, preset::kHVCB, Count(kHVCBTitles), kHVCBTitles};
const CHeaderSpec kTrans3{kKindTrans3,          105,          26, preset::kTrans3,
                          Count(kTrans3Titles), kTrans3Titles};
const CHeaderSpec kTrans1{kKindTrans1,          105,          26, preset::kTrans1,
                          Count(kTrans1Titles), kTrans1Titles};
// The generator spec has 140 because its tallest titles have four lines, and 12 titles that match
// the 12 widths at index 47.
const CHeaderSpec kGenerator{kKindGenerator,  140, 26, preset::kGenerator, Count(kGeneratorTitles),
                             kGeneratorTitles};
const CHeaderSpec kMotorEff{kKindMotorEff,  105, 26, preset::kMotorEff, Count(kMotorEffTitles),
                            kMotorEffTitles};
const CHeaderSpec kZeroCond{kKindZeroCond,  70, 26, preset::kZeroCond, Count(kZeroCondTitles),
                            kZeroCondTitles};
const CHeaderSpec kBusDuct{kKindBusDuct,          140,           26, preset::kBusDuct,
                           Count(kBusDuctTitles), kBusDuctTitles};
const CHeaderSpec kBusBar{kKindBusBar,          140,          26, preset::kBusBar,
                          Count(kBusBarTitles), kBusBarTitles};
// The wire spec has 140 from its four-line titles, and 15 titles that match the 15 widths at index
// 103.
const CHeaderSpec kWire{kKindWire, 140, 26, preset::kWire, Count(kWireTitles), kWireTitles};
// kKindLVCB is also the kind that SetProtectionRow gives protection data rows by default, so those
// rows share this kind while their headers use the specs with kind 0 below.
const CHeaderSpec kLVCB{kKindLVCB, 175, 26, preset::kLVCB, Count(kLVCBTitles), kLVCBTitles};
// One spec for both halves of the table, with the contactor's kind and the ten titles.
const CHeaderSpec kContactorThermal{
    kKindContactor,         140, 26, preset::kContactorThermal, Count(kContactorThermalTitles),
    kContactorThermalTitles};
const CHeaderSpec kMotor{kKindMotor, 70, 26, preset::kMotor, Count(kMotorTitles), kMotorTitles};
const CHeaderSpec kLoad{kKindLoad, 70, 26, preset::kLoad, Count(kLoadTitles), kLoadTitles};
const CHeaderSpec kCapacitor{kKindCapacitor,  105, 26, preset::kCapacitor, Count(kCapacitorTitles),
                             kCapacitorTitles};
// Kind 0 and 0 in the third place, as the protection specs have, since its rows come from
// calculation points of many kinds.
const CHeaderSpec kCalcResults{
    0, 140, 0, preset::kCalcResults, Count(kCalcResultsTitles), kCalcResultsTitles};

// The title count comes from the std::array's size, cast to int, because Count accepts only
// built-in arrays. The 18 columns are the 17 breaker titles plus "Chosen".
const CHeaderSpec kAutoSelection{0,
                                 175,
                                 0,
                                 preset::kAutoSelection,
                                 static_cast<int>(kAutoSelectionTitles.size()),
                                 kAutoSelectionTitles.data()};
// 175 comes from the five-line rated-current title. The back-up rows are 35 high, a single line.
const CHeaderSpec kBackUp{0, 175, 0, preset::kBackUp, Count(kBackUpTitles), kBackUpTitles};
// The low-voltage rows under this header are 70 high and the high-voltage row 140. Both fill cells
// by the indexes of these 17 titles.
const CHeaderSpec kDiscrimination{
    0, 175, 0, preset::kDiscrimination, Count(kDiscriminationTitles), kDiscriminationTitles};
// The data rows take their heights from ConductorRowHeight rather than a fixed value, since each
// conductor group adds a four-line block.
const CHeaderSpec kWireProtection{
    0, 175, 0, preset::kWireProtection, Count(kWireProtectionTitles), kWireProtectionTitles};
// The electric-shock rows are 70 high and fill all 17 columns, ending with the shock result.
const CHeaderSpec kElectricShock{
    0, 175, 0, preset::kElectricShock, Count(kElectricShockTitles), kElectricShockTitles};

} // namespace reporttable
