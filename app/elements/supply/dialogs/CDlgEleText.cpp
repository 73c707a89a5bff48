/*
 * Edits a text box element in place. The plain-text edit writes each change straight into the
 * referenced CEleText as it is typed, before OK or Cancel, converting between LF line ends in the
 * edit and CR LF in the model. OK stays enabled only while that text is non-empty. The Font button
 * passes copies of the model's font and pen colour to the function held by FontDialog, which by
 * default is a combined font and colour dialog, and stores both only when that function returns
 * true. LogFontFromQFont and QFontFromLogFont translate between the stored LOGFONT and QFont at a
 * fixed 96 dpi.
 */
#include "CDlgEleText.h"

#include "app/elements/frame/FieldRanges.h"
#include "framework/PlainTextEdit.h"
#include "framework/Resources.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The pixels per inch used to convert between point sizes and the pixel heights stored in LOGFONT.
constexpr double kScreenDpi = 96.0;

// Texts hold lines separated by CR LF; the edit shows them with LF.
QString ToEditText(const std::string& text) {
    QString s = QString::fromStdString(text);
    // For example "a\r\nb" becomes "a\nb"; FromEditText turns it back.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

std::string FromEditText(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return s.toStdString();
}

// COLORREF keeps red in the low byte, then green, then blue. For 0x00FF8000 this gives red 0,
// green 128 and blue 255, and the top byte is ignored.
QColor ToQColor(fw::COLORREF c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

fw::COLORREF FromQColor(const QColor& c) {
    return static_cast<fw::COLORREF>(c.red()) | static_cast<fw::COLORREF>(c.green()) << 8 |
           static_cast<fw::COLORREF>(c.blue()) << 16;
}

// The program's font dialog: the font chooser with its effects, and the
// colour beside it, accepted or cancelled together.
bool AskFont(fw::LOGFONT& font, fw::COLORREF& colour) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* top = new QVBoxLayout(&dialog);
    // The chooser starts from the stored font and is embedded as a plain widget with no buttons of
    // its own, so the outer OK and Cancel decide for font and colour together.
    auto* chooser = new QFontDialog(QFontFromLogFont(font), &dialog);
    chooser->setWindowFlags(Qt::Widget);
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    top->addWidget(chooser);
    QColor chosen = ToQColor(colour);
    auto* colourButton = new QPushButton(QStringLiteral("&Color..."), &dialog);
    // Shows the current colour as a 16-pixel band on the button's left border.
    auto showColour = [colourButton, &chosen] {
        colourButton->setStyleSheet(
            QStringLiteral("QPushButton { border-left: 16px solid %1; }").arg(chosen.name()));
    };
    showColour();
    // chosen is captured by reference; it lives in this function, which does not return until exec
    // below has finished.
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        QColor c = QColorDialog::getColor(chosen, &dialog);
        // An invalid colour means the colour dialog was cancelled, so the previous choice is kept.
        if (c.isValid()) {
            chosen = c;
            showColour();
        }
    });
    top->addWidget(colourButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    top->addWidget(buttons);
    // On cancel, font and colour are left untouched, including any colour picked in the meantime.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The result is built on the incoming font, so fields that LogFontFromQFont does not set keep
    // their values.
    font = LogFontFromQFont(chooser->currentFont(), font);
    colour = FromQColor(chosen);
    return true;
}

} // namespace

fw::LOGFONT LogFontFromQFont(const QFont& font, const fw::LOGFONT& base) {
    // Starting from base keeps every LOGFONT field that is not overwritten below.
    fw::LOGFONT lf = base;
    // Within the chooser's largest size, whatever size it was given.
    const double pixels =
        font.pixelSize() > 0 ? font.pixelSize() : std::round(font.pointSizeF() * kScreenDpi / 72.0);
    // A pixel size wins when it is set. Otherwise a 12 pt font gives 12 * 96 / 72 = 16 pixels,
    // stored as -16, the negative sign marking a character height.
    lf.lfHeight = -static_cast<int32_t>(std::clamp(pixels, 0.0, fieldrange::kLargestTextHeight));
    lf.lfWidth = 0;
    // Weights outside 1 to 1000 are pulled to the nearest end.
    lf.lfWeight = std::clamp(static_cast<int32_t>(font.weight()), 1, 1000);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.SetFaceName(font.family().toStdString());
    return lf;
}

QFont QFontFromLogFont(const fw::LOGFONT& lf) {
    std::string face = lf.GetFaceName();
    // A LOGFONT with no face name falls back to Arial.
    QFont font(QString::fromStdString(face.empty() ? std::string("Arial") : face));
    // A positive height is the cell, a negative one the character; both
    // taken as the character height here, which is what the chooser shows.
    // In floating point: a stored height can be the lowest integer.
    const double height = std::abs(static_cast<double>(lf.lfHeight));
    // A zero height leaves QFont's default size; a height of 16 or -16 becomes 16 * 72 / 96 = 12
    // points.
    if (height > 0)
        font.setPointSizeF(height * 72.0 / kScreenDpi);
    // A weight of 0 or less is read as 400, and anything above 1000 is clamped to 1000.
    font.setWeight(
        static_cast<QFont::Weight>(lf.lfWeight <= 0 ? 400 : std::clamp(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

CDlgEleText::FontChooser& CDlgEleText::FontDialog() {
    // A function-local static that is set to AskFont once. The returned reference lets other code
    // replace the chooser, and an empty one makes OnFont return without changes.
    static FontChooser chooser = AskFont;
    return chooser;
}

CDlgEleText::CDlgEleText(CEleText& model, QWidget* parent) : QDialog(parent), m_model(model) {
    fw::SetControlId(this, 186);
    setWindowTitle(QStringLiteral("Text box"));
    auto* top = new QVBoxLayout(this);
    m_wndText = new fw::CPlainTextEdit(this);
    fw::SetControlId(m_wndText, 1182);
    m_wndText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_wndText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_wndText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    top->addWidget(m_wndText);
    auto* row = new QHBoxLayout;
    auto* font = new QPushButton(QStringLiteral("&Font..."), this);
    fw::SetControlId(font, 1183);
    // With autoDefault off, none of these buttons becomes the dialog's default when it gets focus.
    font->setAutoDefault(false);
    row->addWidget(font);
    row->addStretch();
    m_wndOk = new QPushButton(QStringLiteral("OK"), this);
    fw::SetControlId(m_wndOk, 1);
    m_wndOk->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    fw::SetControlId(cancel, 2);
    cancel->setAutoDefault(false);
    row->addWidget(m_wndOk);
    row->addWidget(cancel);
    top->addLayout(row);

    // The text is set before textChanged is connected, so filling the edit does not write back
    // into the model.
    m_wndText->setPlainText(ToEditText(m_model.m_strText));
    m_wndOk->setEnabled(!m_model.m_strText.empty());
    connect(m_wndText, &QPlainTextEdit::textChanged, this, [this] {
        m_model.m_strText = FromEditText(m_wndText->toPlainText());
        m_wndOk->setEnabled(!m_model.m_strText.empty());
    });
    connect(font, &QPushButton::clicked, this, &CDlgEleText::OnFont);
    connect(m_wndOk, &QPushButton::clicked, this, [this] {
        // An empty text keeps the dialog open and returns the focus to the edit.
        if (m_model.m_strText.empty()) {
            m_wndText->setFocus(Qt::OtherFocusReason);
            return;
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgEleText::OnFont() {
    // OnFont works on copies, so the model changes only when the chooser returns true.
    fw::LOGFONT font = m_model.GetUsableFont();
    fw::COLORREF colour = m_model.m_crPen;
    if (!FontDialog() || !FontDialog()(font, colour))
        return;
    m_model.m_logFont = font;
    m_model.m_crPen = colour;
}
