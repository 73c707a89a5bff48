#pragma once

// Projects of every element kind, built through the program's own model as
// the views and commands build them: the generated seeds of the project
// fuzz target (make_document_seeds) and the sweep over the stored numbers
// of a project (document_sweep_tests) both start from them. The reference
// databases must have been handed to the models first.

#include "app/shell/model/CObjElement.h"

#include <cstdint>
#include <vector>

class CObjGraph;
class CTovarineDocData;

namespace everykind {

// Places an element of the kind with its top-left on the grid cell (column,
// row), as the view's insert command does, and leaves it unselected.
CObjElement* Place(CTovarineDocData& doc, int32_t kind, int col, int row);

template <class Model> Model* ModelOf(CObjElement* element) {
    return static_cast<Model*>(element->GetElement());
}

// Selects exactly the elements, as clicking them with shift does.
void Select(CTovarineDocData& doc, const std::vector<CObjElement*>& elements);

// Runs a sub-mode command on the selection; the graph it shows, which must
// be there (what names the command in the error).
CObjGraph* Command(CTovarineDocData& doc, const std::vector<CObjElement*>& selection, uint32_t id,
                   const char* what);

struct Installation {
    CObjElement* hvBreaker;
    std::vector<CObjElement*> breakers; // the first three: the feeders of the installation
    CObjElement* thermal;
    CObjElement* motor;
};

// The supply (source, high-voltage breaker, transformer, bus-bar, zero
// conductor) and three feeders below it: a breaker, a cable and a motor; a
// breaker, a cable and a load; a breaker, a contactor, a thermal relay, a
// cable and a motor. With connectedOthers, the kinds the installation
// lacks are connected to its zero conductor as well: a generator feeding
// it, and below it a motor effect, a bus-duct to a capacitor and a
// single-phase transformer with a load. Check skeleton, Calculation and the
// selection by Icu, which must all pass, give the breakers their types
// from the database.
Installation PlaceInstallation(CTovarineDocData& doc, bool connectedOthers = false);

// The co-ordination graphs of every kind on the installation: the
// discrimination of the first feeder's breaker against the high-voltage
// breaker, the electric-shock check of the second, the let-through curves
// of the first, a cascade graph of the other two feeders' breakers and a
// co-ordination graph of everything with a curve, with the measuring lines
// drawn on every graph. Leaves the project at Drawing.
void AddGraphsOfEveryKind(CTovarineDocData& doc, const Installation& inst);

// One project of every element kind, every one connected: the installation
// with the other kinds connected, the graphs of every kind and a text box;
// then checked, calculated and its breakers selected by Icu again (mode 4),
// as a project is saved after the selection. Check skeleton and Calculation
// pass on it from Drawing and feed every calculation point.
void MakeConnectedEveryKind(CTovarineDocData& doc);

} // namespace everykind
