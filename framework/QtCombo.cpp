/*
 * Adapts a QComboBox to the IComboBox calls that library code uses: index-based adds, deletes,
 * text and selection. Each index is range-checked, and a bad one answers CB_ERR. Item data is
 * stored as a qlonglong under Qt::UserRole. SetComboEditable switches a box between edit field and
 * list.
 */
#include "QtCombo.h"

#include <QComboBox>
#include <QListView>
#include <QSize>
#include <QStandardItemModel>

namespace fw {

// addItem appends, so the new entry's index is count - 1.
int CQtCombo::AddString(const std::string& text) {
    // The first entry of an empty box is not selected by adding it, as in
    // the platform's control: a list shows a choice only when one is made.
    bool noSelection = m_box->currentIndex() < 0;
    m_box->addItem(QString::fromStdString(text));
    if (noSelection && m_box->currentIndex() >= 0)
        m_box->setCurrentIndex(-1);
    return m_box->count() - 1;
}

// Returns how many entries remain: deleting index 1 of 3 returns 2.
int CQtCombo::DeleteString(int index) {
    if (index < 0 || index >= m_box->count())
        return CB_ERR;
    m_box->removeItem(index);
    return m_box->count();
}

void CQtCombo::ResetContent() {
    m_box->clear();
}

int CQtCombo::GetCount() const {
    return m_box->count();
}

std::string CQtCombo::GetLBText(int index) const {
    return index >= 0 && index < m_box->count() ? m_box->itemText(index).toStdString()
                                                : std::string();
}

// An entry that never had data set reads as 0.
intptr_t CQtCombo::GetItemData(int index) const {
    if (index < 0 || index >= m_box->count())
        return CB_ERR;
    return static_cast<intptr_t>(m_box->itemData(index, Qt::UserRole).toLongLong());
}

int CQtCombo::SetItemData(int index, intptr_t data) {
    if (index < 0 || index >= m_box->count())
        return CB_ERR;
    m_box->setItemData(index, QVariant::fromValue<qlonglong>(data), Qt::UserRole);
    return 0;
}

int CQtCombo::GetCurSel() const {
    return m_box->currentIndex();
}

// An out-of-range index, -1 included, clears the selection as well as returning CB_ERR.
int CQtCombo::SetCurSel(int index) {
    if (index < 0 || index >= m_box->count()) {
        m_box->setCurrentIndex(-1);
        return CB_ERR;
    }
    m_box->setCurrentIndex(index);
    return index;
}

// A negative index sets the field's minimum height; any other index sets the height of every
// entry, not only that one.
int CQtCombo::SetItemHeight(int index, int height) {
    if (index < 0) {
        m_box->setMinimumHeight(height);
        return 0;
    }
    for (int i = 0; i < m_box->count(); ++i)
        m_box->setItemData(i, QSize(0, height), Qt::SizeHintRole);
    return 0;
}

bool CQtCombo::IsWindowEnabled() const {
    return m_box->isEnabled();
}

void SetComboEditable(QComboBox* box, bool editable) {
    box->setEditable(editable);
    if (!editable)
        return;
    // Qt gives every editable box an inline completer of its own.
    box->setCompleter(nullptr);
    // Enter then adds nothing to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
}

} // namespace fw
