/*
 * Checks an element by its own dialog, with no user. UseDialogsThatPressOk replaces the run of
 * each kind's DialogSeam with a lambda. That lambda builds the kind's dialog, fills it from the
 * model and the current CEleEditContext, and clicks the dialog's OK button. OkTheDialogOf builds
 * an edit context from the document whose callbacks only record what they would do, installs a
 * message sink that collects every message box, and runs DoEditElement on a copy of the model. The
 * seam and OkTheDialogOf share the Press behind g_press. The result is then judged in a fixed
 * order: no dialog, messages on opening, OK refused, messages on OK, changed bytes, a context
 * callback.
 */
#include "tests/fuzz/ElementDialogs.h"

#include "app/elements/conductors/dialogs/CDlgEleBusBarSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleBusDuctSheet.h"
#include "app/elements/conductors/dialogs/CDlgEleWireSheet.h"
#include "app/elements/frame/CEleFrame.h"
#include "app/elements/protection/dialogs/CDlgEleContactor.h"
#include "app/elements/protection/dialogs/CDlgEleHVCB.h"
#include "app/elements/protection/dialogs/CDlgEleLVCB.h"
#include "app/elements/protection/dialogs/CDlgEleThermal.h"
#include "app/elements/supply/dialogs/CDlgEleCapacitor.h"
#include "app/elements/supply/dialogs/CDlgEleGenerator.h"
#include "app/elements/supply/dialogs/CDlgEleLoad.h"
#include "app/elements/supply/dialogs/CDlgEleMotor.h"
#include "app/elements/supply/dialogs/CDlgEleMotorEff.h"
#include "app/elements/supply/dialogs/CDlgEleSource.h"
#include "app/elements/supply/dialogs/CDlgEleText.h"
#include "app/elements/supply/dialogs/CDlgEleTrans1.h"
#include "app/elements/supply/dialogs/CDlgEleTrans3.h"
#include "app/elements/supply/dialogs/CDlgEleZeroCond.h"
#include "app/records/DialogSeam.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CTovarineDocData.h"
#include "app/shell/model/ElementKindTable.h"
#include "framework/Archive.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sweep {

namespace {

// What the dialog of the edit now running did.
struct Press {
    // Set by the seam once the edit reaches a dialog; if it stays false, the edit opened none.
    bool opened = false;
    // What the seam's run returned; after is filled only when this is true.
    bool accepted = false;
    // Every message box text raised while the edit runs, in order; the sink answers each one
    // itself.
    std::vector<std::string> messages;
    // How many of them were shown before OK was pressed.
    size_t shownOnOpening = 0;
    // The control in focus when OK did not close the dialog.
    std::string field;
    // The copy handed to the dialog and the one it gave back, as stored.
    std::vector<uint8_t> before, after;
};
// Non-null only while OkTheDialogOf runs an edit; each seam returns false when it is null, so an
// edit outside a check opens nothing.
Press* g_press = nullptr;
// Called by PressOk after shownOnOpening is counted, so any message it raises counts as shown on
// OK.
std::function<void(QWidget&)> g_beforeOk;

// The bytes are the model's stored record; OkTheDialogOf later puts the kind before them so that
// ElementFieldAt can read fields from them.
template <class Model> std::vector<uint8_t> Stored(const Model& model) {
    // Storing reads the model and changes nothing of it.
    fw::CArchive ar = fw::CArchive::ForStoring();
    const_cast<Model&>(model).Serialize(ar);
    return ar.Bytes();
}

// The edit structures hold the document's frequency after the model.
std::vector<uint8_t> WithFrequency(std::vector<uint8_t> bytes, int32_t frequency) {
    // Appends the frequency's raw bytes in host order, sizeof(int32_t) of them, so a difference
    // only in the last bytes marks a frequency change.
    const auto* raw = reinterpret_cast<const uint8_t*>(&frequency);
    bytes.insert(bytes.end(), raw, raw + sizeof frequency);
    return bytes;
}
// For a model handed to the dialog directly. The non-template overloads below win for the two edit
// structures, because overload resolution prefers a non-template on an equal match.
template <class Model> std::vector<uint8_t> BytesOf(const Model& model) {
    return Stored(model);
}
std::vector<uint8_t> BytesOf(const CEleSourceEdit& edit) {
    return WithFrequency(Stored(edit.source), edit.nFrequency);
}
std::vector<uint8_t> BytesOf(const CGeneratorEdit& edit) {
    return WithFrequency(Stored(edit.generator), edit.nFrequency);
}

// The label the dialog shows beside a control, or its control id.
std::string LabelOf(QWidget* control) {
    // Walks from the control up through its parents. For each widget it tries, in turn, a
    // form-layout label, a buddy label, the grid cell to its left and the control id; the first
    // hit wins.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        QWidget* top = w->window();
        for (QFormLayout* form : top->findChildren<QFormLayout*>())
            if (QWidget* label = form->labelForField(w))
                if (auto* text = dynamic_cast<QLabel*>(label))
                    return text->text().simplified().toStdString();
        for (QLabel* label : top->findChildren<QLabel*>())
            if (label->buddy() == w)
                return label->text().simplified().toStdString();
        // A page of rows: the label stands left of its control.
        for (QGridLayout* grid : top->findChildren<QGridLayout*>()) {
            // indexOf gives -1 when w is not an item of this grid, so that grid is skipped.
            const int index = grid->indexOf(w);
            int row = 0, column = 0, rows = 0, columns = 0;
            if (index < 0)
                continue;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            // Only the cell directly left on the same row counts: a control at row 2, column 1
            // takes its label from (2, 0), and one in column 0 has none.
            QLayoutItem* left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
            if (auto* text = left ? dynamic_cast<QLabel*>(left->widget()) : nullptr)
                return text->text().simplified().toStdString();
        }
        // An id of 0 counts as none, and the walk moves on to the parent.
        if (const unsigned id = fw::GetControlId(w))
            return "control " + std::to_string(id);
    }
    // Empty when nothing is found up to the top, or when the control is null; the refusal then
    // omits the focus part.
    return {};
}

// Presses the dialog's OK button (control 1), as the user does: whether the
// dialog took it and would close.
bool PressOk(QDialog& dialog) {
    // Control 1 is the OK button; without one, the dialog is refused.
    auto* ok = fw::FindControlAs<QAbstractButton>(&dialog, 1);
    if (!ok) {
        g_press->field = "no OK button";
        return false;
    }
    // Messages before this point were raised by filling and opening the dialog, not by OK.
    g_press->shownOnOpening = g_press->messages.size();
    if (g_beforeOk)
        g_beforeOk(dialog);
    // The dialog is never exec'd, so result() is Accepted only if the OK handler accepted.
    ok->click();
    if (dialog.result() == QDialog::Accepted)
        return true;
    // Focus is where the OK handler left it, presumably on the value it rejected, named through
    // LabelOf.
    g_press->field = LabelOf(dialog.focusWidget());
    return false;
}

// The document's settings of the edit now running.
CEleDocSettings EditSettings() {
    // Current() is null outside an edit; default settings are used then.
    const CEleEditContext* ctx = CEleEditContext::Current();
    return ctx ? ctx->settings : CEleDocSettings();
}
int32_t VoltageLock() {
    const CEleEditContext* ctx = CEleEditContext::Current();
    // 0 when there is no edit context.
    return ctx ? ctx->nVoltageLock : 0;
}

// The seam of the model: the copy the edit hands over goes through run,
// which makes the dialog as the program's seam makes it, fills it and
// presses OK; what it gave back is kept.
template <class Model, class Run> void Seam(Run run) {
    // Overwrites the seam's static run with a lambda that holds its own copy of run.
    DialogSeam<Model>::run = [run](Model& model) {
        if (!g_press)
            return false;
        g_press->opened = true;
        // Taken before run, because the dialog writes its values back into model.
        g_press->before = BytesOf(model);
        g_press->accepted = run(model);
        // On refusal, after stays empty.
        if (g_press->accepted)
            g_press->after = BytesOf(model);
        return g_press->accepted;
    };
}

// A conductor's sheet as its DoEdit makes it, started and OK pressed.
template <class Sheet, class Element> bool PressOkOnSheet(Element& element) {
    const CEleDocSettings s = EditSettings();
    // Opens on the element's active page, with an empty caption and no parent.
    Sheet sheet("", nullptr, static_cast<int>(element.m_nActivePage));
    sheet.GetElement() = element;
    sheet.SetDocument(s.nFrequency, s.nMode);
    // Pages depend on the wire system, so they are added after the copy and the document settings
    // are set.
    sheet.DoAddPages(element.GetWireSystem());
    sheet.DoStart();
    if (!PressOk(sheet))
        return false;
    // On refusal, the element stays as it was handed over.
    element = sheet.GetElement();
    return true;
}

// The kinds VisitVoid may dispatch: the range 1 to 16 plus the text kind.
constexpr KindSet kEveryKind = KindSet::Range(1, 16) | KindSet{kKindText};

} // namespace

// Four dialogs are filled member by member and need an explicit OnInitDialog, copying back only on
// OK; the others take the model or edit in their constructor.
void UseDialogsThatPressOk() {
    // As RegisterDialogs and the Register*Dialogs of the element folders
    // fill the seams, each dialog with OK pressed in place of its run.
    Seam<CEleSourceEdit>([](CEleSourceEdit& edit) {
        const CEleDocSettings s = EditSettings();
        CDlgEleSource dlg(nullptr);
        dlg.m_eleSource = edit.source;
        // The frequency goes in and comes back through the skeleton info, so a change made there
        // shows at the end of the edit's bytes.
        dlg.m_infoSkeleton.m_nFrequency = edit.nFrequency;
        dlg.m_infoSkeleton.m_dCapacity = s.dBaseCapacity;
        dlg.m_nMode = s.nMode;
        dlg.OnInitDialog();
        if (!PressOk(dlg))
            return false;
        edit.source = dlg.m_eleSource;
        edit.nFrequency = dlg.m_infoSkeleton.m_nFrequency;
        return true;
    });
    Seam<CEleTrans3>([](CEleTrans3& model) {
        const CEleDocSettings s = EditSettings();
        CDlgEleTrans3 dlg(nullptr);
        dlg.m_eleTrans3 = model;
        dlg.m_nMode = s.nMode;
        dlg.m_nFrequency = s.nFrequency;
        dlg.OnInitDialog();
        if (!PressOk(dlg))
            return false;
        model = dlg.m_eleTrans3;
        return true;
    });
    Seam<CEleTrans1>([](CEleTrans1& model) {
        const CEleDocSettings s = EditSettings();
        CDlgEleTrans1 dlg(nullptr);
        dlg.m_eleTrans1 = model;
        dlg.m_nMode = s.nMode;
        dlg.m_nFrequency = s.nFrequency;
        dlg.OnInitDialog();
        if (!PressOk(dlg))
            return false;
        model = dlg.m_eleTrans1;
        return true;
    });
    Seam<CEleZeroCond>([](CEleZeroCond& model) {
        CDlgEleZeroCond dlg(nullptr);
        dlg.m_eleZeroCond = model;
        dlg.OnInitDialog();
        if (!PressOk(dlg))
            return false;
        model = dlg.m_eleZeroCond;
        return true;
    });
    Seam<CGeneratorEdit>([](CGeneratorEdit& edit) {
        // Takes the whole edit structure, so the generator and the frequency are both available to
        // the dialog.
        CDlgEleGenerator dlg(edit, EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleMotorEff>([](CEleMotorEff& model) {
        const CEleDocSettings s = EditSettings();
        CDlgEleMotorEff dlg(model, s.nMode, s.nFrequency, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleMotor>([](CEleMotor& model) {
        CDlgEleMotor dlg(model, EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleLoad>([](CEleLoad& model) {
        CDlgEleLoad dlg(model, EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleCapacitor>([](CEleCapacitor& model) {
        const CEleDocSettings s = EditSettings();
        CDlgEleCapacitor dlg(model, s.nMode, s.nFrequency, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleText>([](CEleText& model) {
        CDlgEleText dlg(model, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleContactor>([](CEleContactor& model) {
        CDlgEleContactor dlg(model, EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleLVCB>([](CEleLVCB& model) {
        // The breaker dialogs get the voltage lock that OkTheDialogOf computed from the document.
        CDlgEleLVCB dlg(model, VoltageLock(), EditSettings().nMode, nullptr);
        const CEleEditContext* ctx = CEleEditContext::Current();
        // findUpstream is null when there is no context; the frequency comes from the document
        // settings.
        dlg.SetUpstreamFinder(ctx ? ctx->findUpstream : nullptr, EditSettings().nFrequency);
        return PressOk(dlg);
    });
    Seam<CEleHVCB>([](CEleHVCB& model) {
        CDlgEleHVCB dlg(model, VoltageLock(), EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    Seam<CEleThermal>([](CEleThermal& model) {
        CDlgEleThermal dlg(model, VoltageLock(), EditSettings().nMode, nullptr);
        return PressOk(dlg);
    });
    // The three conductor kinds share PressOkOnSheet and differ only in their sheet class.
    Seam<CEleWire>([](CEleWire& wire) { return PressOkOnSheet<CDlgEleWireSheet>(wire); });
    Seam<CEleBusBar>([](CEleBusBar& bar) { return PressOkOnSheet<CDlgEleBusBarSheet>(bar); });
    Seam<CEleBusDuct>([](CEleBusDuct& duct) { return PressOkOnSheet<CDlgEleBusDuctSheet>(duct); });
}

void SetBeforeOk(std::function<void(QWidget& dialog)> before) {
    // An empty function turns the hook off again.
    g_beforeOk = std::move(before);
}

DialogResult OkTheDialogOf(CTovarineDocData& doc, CObjElement& element) {
    const int32_t kind = element.GetKind();
    // A text box element has no element model, so its text box is taken instead.
    CEleHead* model = element.GetElement();
    if (!model)
        model = element.GetTextBox();
    // Nothing to edit: the same default result as a pass.
    if (!model)
        return {};
    // The edit works on this copy, so the dialog's writes reach neither the project nor the
    // element.
    const std::unique_ptr<CEleHead> copy = ElementKindTable::Copy(kind, *model);

    // The context CObjElement::DoEditElement gives the edit, but that what
    // the edit would tell the document is written down instead of done.
    std::vector<std::string> told;
    CEleEditContext ctx;
    ctx.settings.nMode = doc.GetMode();
    ctx.settings.nFrequency = doc.GetFrequency();
    ctx.settings.dBaseCapacity = doc.GetBaseCapacity();
    // Each callback only records a sentence in told; only the first is reported.
    ctx.returnToCheckMode = [&] { told.push_back("it takes the project back to Check skeleton"); };
    ctx.returnToDrawingMode = [&] { told.push_back("it takes the project back to Drawing"); };
    ctx.clearUpstreamMarkers = [&](uint32_t, uint32_t) {
        told.push_back("it clears the selection markers that name it");
    };
    ctx.setFrequency = [&](int32_t frequency) {
        told.push_back("it sets the project's frequency to " + std::to_string(frequency) + " Hz");
    };
    int32_t lockMask = 0;
    // Breakers and thermals search up and down; a horizontal LVCB searches right and left instead.
    if (kind == kKindHVCB || kind == kKindThermal)
        lockMask = kDirUp | kDirDown;
    else if (kind == kKindLVCB)
        lockMask = element.IsHorizontal() ? (kDirRight | kDirLeft) : (kDirUp | kDirDown);
    if (lockMask != 0)
        ctx.nVoltageLock = std::max(0, doc.FindVoltage(&element, nullptr, lockMask));
    // Captures doc by reference, so it is usable only during this call.
    ctx.findUpstream = [&doc](CCurrent& marker, double* rated, double* iinst, double* icu) {
        return doc.GetUpstreamAdjust(marker, rated, iinst, icu);
    };

    Press press;
    g_press = &press;
    // Answers Yes to yes/no boxes and OK to all others, so the edit takes its confirming path; the
    // previous sink comes back at 326.
    const fw::MessageSink previous = fw::SetMessageSink([&press](const fw::MessageRequest& req) {
        press.messages.push_back(req.text);
        const unsigned buttons = req.type & fw::mb::ButtonMask;
        return buttons == fw::mb::YesNo || buttons == fw::mb::YesNoCancel ? fw::mb::IdYes
                                                                          : fw::mb::IdOk;
    });
    // Stays cancelled when the model has no DoEditElement.
    int32_t result = kEditCancelled;
    ElementKindTable::VisitVoid(kind, copy.get(), kEveryKind, [&](auto& m) {
        // The requires-expression leaves the lambda empty for model types without
        // DoEditElement(ctx).
        if constexpr (requires { m.DoEditElement(ctx); })
            result = m.DoEditElement(ctx);
    });
    fw::SetMessageSink(previous);
    // Cleared so that later edits open no dialog.
    g_press = nullptr;

    // The messages shown on opening the dialog, and on OK.
    std::string opening, onOk;
    // Splits the messages at shownOnOpening and joins each group as quoted texts separated by ";
    // ". Messages A and B with shownOnOpening 1 give opening "\"A\"" and onOk "\"B\"".
    for (size_t i = 0; i < press.messages.size(); ++i) {
        std::string& shown = i < press.shownOnOpening ? opening : onOk;
        shown += (shown.empty() ? "\"" : "; \"") + press.messages[i] + "\"";
    }
    if (!press.opened)
        return {DialogResult::Refused, "its edit opens no dialog"};
    if (!opening.empty())
        return {DialogResult::Refused, "opening it shows " + opening};
    // Both the seam's accept and the edit's return value of 1 are needed.
    if (!press.accepted || result != 1)
        return {
            DialogResult::Refused,
            "OK does not close it" +
                (press.field.empty() ? std::string() : ", the focus on \"" + press.field + "\"") +
                (onOk.empty() ? std::string() : ": " + onOk)};
    if (!onOk.empty())
        return {DialogResult::Refused, "OK closes it but shows " + onOk};
    if (press.before != press.after) {
        // at ends as the length of the common prefix of the two records.
        size_t at = 0;
        while (at < press.before.size() && at < press.after.size() &&
               press.before[at] == press.after[at])
            ++at;
        // The edit structures of the source and the generator end with the
        // project's frequency.
        const bool frequency = (kind == kKindSource || kind == kKindGenerator) &&
                               at + sizeof(int32_t) >= press.before.size();
        if (frequency)
            return {DialogResult::Changed, "OK gives back another frequency of the project"};
        // The element's record is its kind, then its model's.
        std::vector<uint8_t> before(sizeof kind), after(sizeof kind);
        std::memcpy(before.data(), &kind, sizeof kind);
        std::memcpy(after.data(), &kind, sizeof kind);
        before.insert(before.end(), press.before.begin(), press.before.end());
        after.insert(after.end(), press.after.begin(), press.after.end());
        // The field is located in the old record; both values are read at its offset.
        const RecordField field = ElementFieldAt(before, at + sizeof kind);
        // No named field there: only the sizes and the first differing byte are reported.
        if (!field.found)
            return {DialogResult::Changed,
                    "OK gives back a record of " + std::to_string(press.after.size()) +
                        " bytes for one of " + std::to_string(press.before.size()) +
                        ", first unlike at byte " + std::to_string(at)};
        return {DialogResult::Changed, "OK gives back \"" + field.field + "\" as " +
                                           NumberAt(after, field.offset, field.kind) + ", not " +
                                           NumberAt(before, field.offset, field.kind)};
    }
    // The record is unchanged, but the edit told the document something, and that also counts as a
    // change.
    if (!told.empty())
        return {DialogResult::Changed, told.front()};
    // Opened, accepted, silent, unchanged and told nothing: the pass.
    return {};
}

} // namespace sweep
