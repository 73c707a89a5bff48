#pragma once

// The sweep's check of an element by its own dialog (DocumentSweep.h,
// DialogCheck): the element's model edits a copy of itself through its own
// edit entry, with the context the document gives an edit, and the dialog
// seam of every kind is filled here as the program fills it at start-up,
// but with the dialog made, filled from the model and OK pressed on it
// through its own OK button instead of being run for a user. A GUI
// application must exist, and the reference databases must have been
// handed to the models.

#include "tests/fuzz/DocumentSweep.h"

#include <functional>

class QWidget;

namespace sweep {

// Fills the dialog seams of every kind with the dialogs that press their
// own OK; once for the process, before OkTheDialogOf.
void UseDialogsThatPressOk();

// The check itself, as DialogCheck: the project and the element stay as
// they are.
DialogResult OkTheDialogOf(CTovarineDocData& doc, CObjElement& element);

// Done to every dialog once it is filled, before OK is pressed: nothing
// (the default, the sweep's check), or what a user types there first, for
// the tests of the check itself.
void SetBeforeOk(std::function<void(QWidget& dialog)> before);

} // namespace sweep
