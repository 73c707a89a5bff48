// The catalogue's search dialogs keep a number typed into an editable combo
// box as typed: the first key of an entry ("2" of "230") never becomes the
// entry, in every editable box of every search dialog.

#include "catalogue/dialogs/CDlgCatalogue.h"
#include "catalogue/dialogs/CDlgPairSearch.h"
#include "catalogue/model/CZedezuziDocData.h"

#include "tests/catalogue/CatalogueTestSupport.h"
#include "tests/common/KeyInput.h"
#include "tests/common/MessageCapture.h"

#include "framework/Resources.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cattest;

class TypedComboTest : public ::testing::Test {
protected:
    template <class Dlg> std::unique_ptr<Dlg> OpenPair() {
        CZedezuziDocData d;
        d.DoSetDefaults(m_db.m_pBreaker, m_db.m_pList, ProgramVersion());
        auto dlg = std::make_unique<Dlg>(m_db.m_pBreaker, m_db.m_pList);
        dlg->m_InfoBaseUp = d.m_InfoBaseCascadeUp;
        dlg->m_InfoBaseDown = d.m_InfoBaseCascadeDown;
        dlg->m_nMode = 1;
        dlg->m_dValue = 15000;
        dlg->m_nPoles = 3;
        dlg->OnInitDialog();
        return dlg;
    }
    std::unique_ptr<CDlgCatalogue> OpenOptional() {
        CZedezuziDocData d;
        d.DoSetDefaults(m_db.m_pBreaker, m_db.m_pList, ProgramVersion());
        auto dlg = std::make_unique<CDlgCatalogue>(m_db.m_pBreaker, m_db.m_pList);
        dlg->m_InfoBase = d.m_InfoBaseOptional;
        dlg->m_InfoBase.m_dRatedValue = 100;
        dlg->m_dCapacity = 0;
        dlg->m_nPoles = 3;
        dlg->OnInitDialog();
        return dlg;
    }

    // Types the first character of the box's first entry of more than one
    // character; the box must show that character alone. How many boxes
    // were tried.
    int TypeFirstKeys(QDialog& dlg) {
        keyinput::Activate(&dlg);
        int tried = 0;
        for (QComboBox* box : dlg.findChildren<QComboBox*>()) {
            if (!box->isEditable() || !box->isEnabled())
                continue;
            SCOPED_TRACE(fw::GetControlId(box));
            EXPECT_EQ(box->completer(), nullptr);
            QString entry;
            for (int i = 0; i < box->count() && entry.size() < 2; ++i)
                entry = box->itemText(i);
            if (entry.size() < 2)
                continue;
            box->setFocus(Qt::MouseFocusReason);
            EXPECT_TRUE(box->hasFocus());
            box->lineEdit()->selectAll();
            keyinput::Type(box, entry.left(1));
            EXPECT_EQ(box->currentText(), entry.left(1)) << "the entry was " << entry.toStdString();
            ++tried;
        }
        return tried;
    }

    CDatabases m_db;
    tvtest::MessageCapture m_messages;
};

} // namespace

TEST_F(TypedComboTest, OptionalDialog) {
    std::unique_ptr<CDlgCatalogue> dlg = OpenOptional();
    EXPECT_GE(TypeFirstKeys(*dlg), 1);
}

TEST_F(TypedComboTest, CascadeAndDiscriminationDialogs) {
    std::unique_ptr<CDlgCascade> cascade = OpenPair<CDlgCascade>();
    EXPECT_GE(TypeFirstKeys(*cascade), 1);
    std::unique_ptr<CDlgSelective> selective = OpenPair<CDlgSelective>();
    EXPECT_GE(TypeFirstKeys(*selective), 1);
}
