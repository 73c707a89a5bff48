/*
 * A property sheet with no modal loop and only a Close button. DoCreate sets its start page and
 * shows it, while Escape (reject), the close box (closeEvent) and direct calls all end in DoClose.
 */
#include "ModelessSheet.h"

#include <QCloseEvent>

CModelessSheet::CModelessSheet(const std::string& title, QWidget* parent, int startPage)
    : fw::CPropertySheet(title, parent, startPage) {
    setModal(false);
    // Every change takes effect at once: the one button closes.
    SetCloseOnly();
}

void CModelessSheet::DoCreate() {
    DoStartPages();
    show();
}

void CModelessSheet::DoStartPages() {
    DoStart();
    if (m_nCreatePage > 0 && m_nCreatePage < GetPageCount())
        SetActivePage(m_nCreatePage);
}

void CModelessSheet::DoClose() {
    // m_bClosing makes any later close a no-op.
    if (m_bClosing)
        return;
    m_bClosing = true;
    OnSheetClosing();
    hide();
    deleteLater();
}

void CModelessSheet::reject() {
    DoClose();
}

void CModelessSheet::closeEvent(QCloseEvent* event) {
    event->ignore();
    DoClose();
}
