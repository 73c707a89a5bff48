/*
 * Edits a co-ordination graph's name and the minimum and maximum of its current and time axes,
 * holding the result in its public members for the caller. The constructor places every control in
 * dialog units on a fw::CTemplateLayout through the Add helpers and shows the four values in
 * read-only fields. The "+" and "-" handlers multiply a field by 10 or 0.1 in DoStep, then
 * re-enable that axis's four buttons in DoEnableAxis, which reads the field texts. accept re-reads
 * the four fields and checks that each is positive, lies within kLowest to kHighest, and that each
 * minimum is below its maximum; only then does it write the members. GetLabels picks the row
 * labels by graph kind.
 */
#include "CDlgSetupGraph.h"

#include "app/elements/frame/dialogs/TypedNumber.h"
#include "app/protection/CObjGraph.h"
#include "tools/Filvaron.h"

#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/StringTable.h"
#include "framework/TemplateLayout.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The label texts of the two rows by graph kind.
constexpr unsigned IDS_CURRENT_SCALE = 25996;
constexpr unsigned IDS_TIME_SCALE = 25997;
constexpr unsigned IDS_LIMIT_CURRENT_SCALE = 25998;
constexpr unsigned IDS_LIMIT_SCALE = 25999;
constexpr unsigned IDS_I2T_CURRENT_SCALE = 26000;
constexpr unsigned IDS_I2T_SCALE = 26001;

// Template 195 in dialog units.
constexpr int kWidth = 223;
// This is the size passed to CTemplateLayout, in the same dialog units as every rectangle given to
// Place.
constexpr int kHeight = 119;

void Place(QWidget* dialog, QWidget* w, int x, int y, int width, int height) {
    // A widget is placed only when the dialog's layout is a CTemplateLayout, so the constructor
    // creates that layout before adding any control.
    if (auto* layout = dynamic_cast<fw::CTemplateLayout*>(dialog->layout()))
        layout->AddWidget(w, QRect(x, y, width, height));
}

QPushButton* AddButton(QDialog* dialog, unsigned id, const char* text, int x, int y, int w, int h) {
    auto* button = new QPushButton(QString::fromLatin1(text), dialog);
    fw::SetControlId(button, id);
    // Only OK may be the default, so Enter never presses a "+" or "-" that has the focus.
    button->setAutoDefault(false);
    Place(dialog, button, x, y, w, h);
    return button;
}

QLineEdit* AddValue(QDialog* dialog, unsigned id, int x, int y, int width = 40) {
    auto* edit = new QLineEdit(dialog);
    fw::SetControlId(edit, id);
    // The field is read-only, so a value changes only through DoStep, one power of ten per press.
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Place(dialog, edit, x, y, width, 12);
    return edit;
}

QLabel* AddLabel(QDialog* dialog, unsigned id, const std::string& text, int x, int y, int w) {
    auto* label = new QLabel(QString::fromStdString(text), dialog);
    // Id 0 leaves the label without a control id, as for "Name:".
    if (id != 0)
        fw::SetControlId(label, id);
    Place(dialog, label, x, y, w, 8);
    return label;
}

void AddLine(QDialog* dialog, QFrame::Shape shape, int x, int y, int w, int h) {
    auto* line = new QFrame(dialog);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Plain);
    Place(dialog, line, x, y, w, h);
}

} // namespace

CDlgSetupGraph::CDlgSetupGraph(const std::string& name, double currentMin, double currentMax,
                               double timeMin, double timeMax, const std::string& currentLabel,
                               const std::string& timeLabel, QWidget* parent)
    : QDialog(parent), m_strName(name), m_dCurrentMin(currentMin), m_dCurrentMax(currentMax),
      m_dTimeMin(timeMin), m_dTimeMax(timeMax), m_strCurrentLabel(currentLabel),
      m_strTimeLabel(timeLabel) {
    fw::SetControlId(this, IDD);
    setWindowTitle(QStringLiteral("Co-ordination Setup"));
    new fw::CTemplateLayout(this, kWidth, kHeight);

    AddLabel(this, 0, "Name:", 7, 8, 25);
    m_wndName = new QLineEdit(QString::fromStdString(name), this);
    fw::SetControlId(m_wndName, IDC_NAME);
    Place(this, m_wndName, 34, 6, 122, 12);
    auto* ok = AddButton(this, 1, "OK", 164, 6, 52, 14);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = AddButton(this, 2, "Cancel", 164, 24, 52, 14);
    // QDialog::accept is virtual, so this click runs the override below.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The vertical axis: its label, the maximum above the minimum beside
    // the axis line, "+" and "-" beside each.
    m_wndTimeLabel = AddLabel(this, IDC_TIME_LABEL, timeLabel, 7, 26, 150);
    m_wndTimeMax = AddValue(this, IDC_TIME_MAX, 7, 38);
    m_btnTimeMaxUp = AddButton(this, IDC_TIME_MAX_UP, "+", 49, 38, 13, 12);
    m_btnTimeMaxDown = AddButton(this, IDC_TIME_MAX_DOWN, "-", 63, 38, 13, 12);
    m_wndTimeMin = AddValue(this, IDC_TIME_MIN, 7, 68);
    m_btnTimeMinUp = AddButton(this, IDC_TIME_MIN_UP, "+", 49, 68, 13, 12);
    m_btnTimeMinDown = AddButton(this, IDC_TIME_MIN_DOWN, "-", 63, 68, 13, 12);
    // The two axes of a graph.
    AddLine(this, QFrame::VLine, 80, 38, 2, 47);
    AddLine(this, QFrame::HLine, 80, 84, 136, 2);
    // The current axis below its line: "-" left of each value, "+" right,
    // the row ending where the OK and Cancel buttons end.
    m_wndCurrentLabel = AddLabel(this, IDC_CURRENT_LABEL, currentLabel, 82, 88, 134);
    m_btnCurrentMinDown = AddButton(this, IDC_CURRENT_MIN_DOWN, "-", 82, 100, 13, 12);
    m_wndCurrentMin = AddValue(this, IDC_CURRENT_MIN, 96, 100, 38);
    m_btnCurrentMinUp = AddButton(this, IDC_CURRENT_MIN_UP, "+", 135, 100, 13, 12);
    m_btnCurrentMaxDown = AddButton(this, IDC_CURRENT_MAX_DOWN, "-", 150, 100, 13, 12);
    m_wndCurrentMax = AddValue(this, IDC_CURRENT_MAX, 164, 100, 38);
    m_btnCurrentMaxUp = AddButton(this, IDC_CURRENT_MAX_UP, "+", 203, 100, 13, 12);

    connect(m_btnCurrentMinUp, &QPushButton::clicked, this, [this] { OnCurrentMinUp(); });
    connect(m_btnCurrentMinDown, &QPushButton::clicked, this, [this] { OnCurrentMinDown(); });
    connect(m_btnCurrentMaxUp, &QPushButton::clicked, this, [this] { OnCurrentMaxUp(); });
    connect(m_btnCurrentMaxDown, &QPushButton::clicked, this, [this] { OnCurrentMaxDown(); });
    connect(m_btnTimeMinUp, &QPushButton::clicked, this, [this] { OnTimeMinUp(); });
    connect(m_btnTimeMinDown, &QPushButton::clicked, this, [this] { OnTimeMinDown(); });
    connect(m_btnTimeMaxUp, &QPushButton::clicked, this, [this] { OnTimeMaxUp(); });
    connect(m_btnTimeMaxDown, &QPushButton::clicked, this, [this] { OnTimeMaxDown(); });

    auto show = [](QLineEdit* edit, double value) {
        edit->setText(QString::fromStdString(DLLGetTextByBeams(value, 0)));
    };
    show(m_wndCurrentMin, currentMin);
    show(m_wndCurrentMax, currentMax);
    show(m_wndTimeMin, timeMin);
    show(m_wndTimeMax, timeMax);
    // The buttons are enabled only after the texts are set, because DoEnableAxis reads its values
    // from the fields.
    DoEnableCurrent();
    DoEnableTime();
    m_wndName->setFocus();
}

void CDlgSetupGraph::GetLabels(uint32_t kind, std::string* currentLabel, std::string* timeLabel) {
    unsigned current = IDS_CURRENT_SCALE;
    unsigned time = IDS_TIME_SCALE;
    // Any other kind keeps the plain current and time labels.
    if (kind == CObjGraph::kCurrentLimiting) {
        current = IDS_LIMIT_CURRENT_SCALE;
        time = IDS_LIMIT_SCALE;
    } else if (kind == CObjGraph::kLetThrough) {
        current = IDS_I2T_CURRENT_SCALE;
        time = IDS_I2T_SCALE;
    }
    // A null pointer skips that label, so a caller may ask for just one.
    if (currentLabel)
        *currentLabel = fw::LoadString(current);
    if (timeLabel)
        *timeLabel = fw::LoadString(time);
}

double CDlgSetupGraph::ReadValue(const QLineEdit* edit) {
    bool ok = false;
    // Blank or non-numeric text reads as 0, which a step then turns into at least kLowest through
    // the clamp.
    const double value = edit->text().trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

double CDlgSetupGraph::ThroughText(double value) {
    bool ok = false;
    // Gives the value as its field would show it, read back, so comparisons see the same rounding
    // as the text; a result that reads as no number gives 0.
    const double read = QString::fromStdString(DLLGetTextByBeams(value, 0)).toDouble(&ok);
    return ok ? read : 0.0;
}

void CDlgSetupGraph::DoStep(QLineEdit* edit, double factor) {
    // A value beyond the bounds (a damaged or foreign file's) steps onto the
    // nearest bound, so that a few presses bring it where OK takes it.
    const double value = std::clamp(ReadValue(edit) * factor, kLowest, kHighest);
    // The field shows the text form of the clamped value, so the next ReadValue sees the rounded
    // number.
    edit->setText(QString::fromStdString(DLLGetTextByBeams(value, 0)));
}

void CDlgSetupGraph::DoEnableAxis(QLineEdit* minimum, QLineEdit* maximum, QPushButton* minDown,
                                  QPushButton* minUp, QPushButton* maxDown, QPushButton* maxUp) {
    const double m = ReadValue(minimum);
    const double M = ReadValue(maximum);
    // The minimum a step up would show, as its field would hold it.
    const bool roomBetween = ThroughText(m * 10.0) < M;
    // Each end button stays on until its value reaches its bound: a minimum equal to kLowest
    // disables its "-".
    minDown->setEnabled(m > kLowest);
    minUp->setEnabled(roomBetween);
    maxUp->setEnabled(M < kHighest);
    maxDown->setEnabled(roomBetween);
}

void CDlgSetupGraph::DoEnableCurrent() {
    DoEnableAxis(m_wndCurrentMin, m_wndCurrentMax, m_btnCurrentMinDown, m_btnCurrentMinUp,
                 m_btnCurrentMaxDown, m_btnCurrentMaxUp);
}

void CDlgSetupGraph::DoEnableTime() {
    DoEnableAxis(m_wndTimeMin, m_wndTimeMax, m_btnTimeMinDown, m_btnTimeMinUp, m_btnTimeMaxDown,
                 m_btnTimeMaxUp);
}

// Each handler steps one field and then re-enables only its own axis, since the other axis's
// fields are untouched.
void CDlgSetupGraph::OnCurrentMinUp() {
    DoStep(m_wndCurrentMin, 10.0);
    DoEnableCurrent();
}

void CDlgSetupGraph::OnCurrentMinDown() {
    DoStep(m_wndCurrentMin, 0.1);
    DoEnableCurrent();
}

void CDlgSetupGraph::OnCurrentMaxUp() {
    DoStep(m_wndCurrentMax, 10.0);
    DoEnableCurrent();
}

void CDlgSetupGraph::OnCurrentMaxDown() {
    DoStep(m_wndCurrentMax, 0.1);
    DoEnableCurrent();
}

void CDlgSetupGraph::OnTimeMinUp() {
    DoStep(m_wndTimeMin, 10.0);
    DoEnableTime();
}

void CDlgSetupGraph::OnTimeMinDown() {
    DoStep(m_wndTimeMin, 0.1);
    DoEnableTime();
}

void CDlgSetupGraph::OnTimeMaxUp() {
    DoStep(m_wndTimeMax, 10.0);
    DoEnableTime();
}

void CDlgSetupGraph::OnTimeMaxDown() {
    DoStep(m_wndTimeMax, 0.1);
    DoEnableTime();
}

void CDlgSetupGraph::accept() {
    // Each Field copies its member's value. Parsing overwrites the copy, so the members stay
    // unchanged until every check has passed.
    struct Field {
        QLineEdit* edit;
        double value;
        const std::string& label;
    };
    // In the order of the fields on the dialog: name, vertical axis, current
    // axis.
    Field fields[] = {{m_wndTimeMax, m_dTimeMax, m_strTimeLabel},
                      {m_wndTimeMin, m_dTimeMin, m_strTimeLabel},
                      {m_wndCurrentMin, m_dCurrentMin, m_strCurrentLabel},
                      {m_wndCurrentMax, m_dCurrentMax, m_strCurrentLabel}};
    // Used for the positivity and order messages; the range message is built separately below.
    auto refuse = [this](QLineEdit* edit, unsigned message) {
        fw::AppMessageBox(fw::LoadString(message), fw::mb::Ok | fw::mb::IconExclamation);
        edit->setFocus();
        edit->selectAll();
    };
    for (Field& f : fields) {
        // A value still shown as it was given stays exactly what it was: the
        // text holds fewer digits, and OK with nothing changed changes
        // nothing.
        if (std::isfinite(f.value) && f.value > 0.0 &&
            f.edit->text().trimmed() == QString::fromStdString(DLLGetTextByBeams(f.value, 0)))
            continue;
        // A changed text is parsed whole after trimming: " 1e3 " gives 1000, while "10 A" fails.
        bool ok = false;
        f.value = f.edit->text().trimmed().toDouble(&ok);
        // A range must lay a graph out: the layout divides by its decades.
        if (!ok || !std::isfinite(f.value) || !(f.value > 0.0)) {
            refuse(f.edit, IDS_SCALE_NOT_POSITIVE);
            return;
        }
    }
    // The bounds the buttons keep hold for a range given as it was too: a
    // graph of 1e-300 to 1e300 lays out 600 decades and prints 300 digits.
    for (Field& f : fields) {
        // This runs only after every field is positive, so the first field out of range, in dialog
        // order, is the one named.
        if (f.value >= kLowest && f.value <= kHighest)
            continue;
        // This field exists only to word the message: it has id 0 and carries the axis label and
        // the bounds for RefusalText.
        const typednum::Field range{0, f.label.c_str(), typednum::Form::Decimal, kLowest, kHighest};
        fw::AppMessageBox(typednum::RefusalText(range, typednum::Verdict::OutOfRange),
                          fw::mb::Ok | fw::mb::IconExclamation);
        f.edit->setFocus();
        f.edit->selectAll();
        return;
    }
    const double timeMax = fields[0].value;
    const double timeMin = fields[1].value;
    const double currentMin = fields[2].value;
    const double currentMax = fields[3].value;
    // The negated form also refuses equal values, such as minimum 10 with maximum 10.
    if (!(timeMin < timeMax)) {
        // The focus goes to the minimum field whichever bound was moved.
        refuse(m_wndTimeMin, IDS_SCALE_NOT_RISING);
        return;
    }
    if (!(currentMin < currentMax)) {
        refuse(m_wndCurrentMin, IDS_SCALE_NOT_RISING);
        return;
    }
    // The name is taken as typed; the members are written only now.
    m_strName = m_wndName->text().toStdString();
    m_dCurrentMin = currentMin;
    m_dCurrentMax = currentMax;
    m_dTimeMin = timeMin;
    m_dTimeMax = timeMax;
    QDialog::accept();
}
