/*
 * Holds the modeless adjustment sheet for one element, along with the page base its pages share.
 * With a CObjAdjust, the sheet shows a rated page for the first characteristic, one dial page per
 * setting and part pair, a delay page when the base uses breaking or open time, and a line page.
 * Without one, it shows only a line page on the element's own line. GetElement checks on each call
 * that the element is still in the document with the same kind, name and adjust or line, and it
 * closes the sheet otherwise. Pages edit through DoBeginChange and DoEndChange, which save undo,
 * recalculate the curve and notify the host.
 */
#include "CAdjustSheet.h"

#include "CAdjustDelay.h"
#include "CAdjustLine.h"
#include "CAdjustPart.h"
#include "CAdjustRated.h"

#include "app/elements/frame/CEleCurve.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/StringTable.h"

#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr unsigned IDS_ADJUST_OF_DIAL = 25216;
constexpr unsigned IDS_SETTING_OF_CURVE = 25217;
} // namespace

// --------------------------------------------------------------- the page base

CAdjustPage::CAdjustPage(CAdjustSheet* sheet, unsigned templateId, const std::string& caption)
    : fw::CPropertyPage(templateId, caption), m_pAdjustSheet(sheet) {}

bool CAdjustPage::OnSetActive() {
    // The index is stored only while the element is valid, because GetAdjust closes the sheet and
    // returns null otherwise.
    if (CObjAdjust* adjust = m_pAdjustSheet->GetAdjust())
        adjust->m_nLastActivePage = m_pAdjustSheet->GetPageIndex(this);
    return true;
}

// --------------------------------------------------------------------- the sheet

CAdjustSheet::CAdjustSheet(CTovarineDocData& doc, CObjElement* element, CAdjustSheetHost* host,
                           QWidget* parent)
    : CModelessSheet(element ? MakeTitle(*element) : std::string(), parent), m_doc(doc),
      m_pElement(element), m_pHost(host) {
    // A sheet with no element gets an empty title and no pages.
    if (!element)
        return;
    m_nKind = element->GetKind();
    m_strName = element->GetName();
    m_pAdjust = element->GetObjAdjust(&m_nWhich);
    // Any value other than 1 is taken as the first characteristic.
    if (m_nWhich != 1)
        m_nWhich = 0;
    if (m_pAdjust) {
        if (m_nWhich == 0) {
            m_pRated = new CAdjustRated(this, m_pAdjust);
            AddPage(m_pRated);
        }
        DoAddDialPages();
    } else {
        m_pOwnLine = FindOwnLine(element);
        m_pLine = new CAdjustLine(this, nullptr, m_pOwnLine);
        AddPage(m_pLine);
    }
    // The view reopens the sheet on the page last shown.
    SetCreatePage(m_pAdjust ? m_pAdjust->m_nLastActivePage : 0);
}

CAdjustSheet::~CAdjustSheet() {
    DoDeletePages(true);
}

std::string CAdjustSheet::MakeTitle(const CObjElement& element) {
    if (const CObjAdjust* adjust = element.GetObjAdjust())
        return fw::LoadString(IDS_ADJUST_OF_DIAL) + "[" + element.GetName() + "] - [" +
               adjust->m_infoBase.m_strTypeName + "]";
    return fw::LoadString(IDS_SETTING_OF_CURVE) + "[" + element.GetName() + "]";
}

CObjAdjust* CAdjustSheet::FindAdjust(CObjElement* element) const {
    // An LVCB carries two adjusts, and m_nWhich picks the one this sheet was opened on, so
    // IsElementValid compares against the right one.
    if (element->GetKind() == kKindLVCB) {
        const auto* breaker = dynamic_cast<const CEleLVCB*>(element->GetElement());
        if (!breaker)
            return nullptr;
        return m_nWhich == 1 ? breaker->GetSecondAdjust() : breaker->GetAdjust();
    }
    return element->GetObjAdjust();
}

CInfoLine* CAdjustSheet::FindOwnLine(CObjElement* element) const {
    CEleHead* model = element->GetElement();
    // Only these kinds have a line of their own. Other kinds, or a model of the wrong class, give
    // null.
    switch (element->GetKind()) {
    case kKindTrans3:
    case kKindMotor:
    case kKindCapacitor:
        if (auto* curve = dynamic_cast<CEleCurve*>(model))
            return &curve->m_infoLine;
        return nullptr;
    case kKindTrans1:
        if (auto* trans = dynamic_cast<CEleTrans1*>(model))
            return &trans->m_part2.m_infoLine;
        return nullptr;
    default:
        return nullptr;
    }
}

bool CAdjustSheet::IsElementValid() const {
    if (!m_pElement || IsClosing())
        return false;
    // Compared by address only until it is known to be in the tree.
    CObjElementList all;
    m_doc.CollectElements(all);
    if (!all.Contains(m_pElement))
        return false;
    // An element at the same address but with another kind or name is treated as replaced.
    if (m_pElement->GetKind() != m_nKind || m_pElement->GetName() != m_strName)
        return false;
    if (m_pAdjust)
        return FindAdjust(m_pElement) == m_pAdjust;
    return FindOwnLine(m_pElement) == m_pOwnLine;
}

// A null return also means the sheet has begun closing, so callers must stop at once.
CObjElement* CAdjustSheet::GetElement() {
    if (IsElementValid())
        return m_pElement;
    DoClose();
    return nullptr;
}

CObjAdjust* CAdjustSheet::GetAdjust() {
    return GetElement() ? m_pAdjust : nullptr;
}

bool CAdjustSheet::DoBeginChange(int32_t hint) {
    if (!GetElement())
        return false;
    // Undo is saved before any page writes, so one undo step restores the state before the edit.
    m_doc.SaveUndo();
    // While this is set, OnUpdate ignores the notifications raised by this sheet's own edit.
    m_bChanging = true;
    if (m_pHost)
        m_pHost->OnElementChanging(m_pElement, hint);
    return true;
}

void CAdjustSheet::DoEndChange(int32_t hint) {
    // The curve is recalculated only for a valid element. The flag is cleared either way, so an
    // edit that ends badly never leaves updates blocked.
    if (m_pElement && IsElementValid()) {
        m_pElement->DoCalcCurve(m_doc.GetFrequency());
        if (m_pHost)
            m_pHost->OnElementChanged(m_pElement, hint);
    }
    m_bChanging = false;
}

void CAdjustSheet::DoEndAnnounce() {
    // Clears the flag without recalculating or notifying.
    m_bChanging = false;
}

void CAdjustSheet::OnUpdate(int32_t hint) {
    if (m_bChanging || IsClosing())
        return;
    // 1 the undo put back, 5 deleted or cut, 6 edited into a copy, 8 the
    // mode changed: the element the pages point into may be gone. 9 a new
    // graph on show, 11 the graph on show deleted: the curve the sheet moves
    // is no longer the one on show, as when the user picks another graph.
    if (hint == 1 || hint == 5 || hint == 6 || hint == 8 || hint == 9 || hint == 11 ||
        !IsElementValid())
        DoClose();
}

void CAdjustSheet::OnSheetClosing() {
    // The host is detached before the callback, so nothing from here on, the callback included,
    // reaches it through this sheet.
    m_pElement = nullptr;
    CAdjustSheetHost* host = m_pHost;
    m_pHost = nullptr;
    if (host)
        host->OnAdjustSheetClosed();
}

void CAdjustSheet::DoAddDialPages() {
    CObjAdjust* adjust = m_pAdjust;
    // The dial pages start at the current page count, which the tab titles below use as their
    // first index.
    const int first = GetPageCount();
    auto setting = adjust->m_listInfoPart.begin();
    auto part = adjust->m_listReadPart.begin();
    // The two lists are walked in step, and the shorter one ends the loop, so an entry without a
    // partner gets no page.
    for (; setting != adjust->m_listInfoPart.end() && part != adjust->m_listReadPart.end();
         ++setting, ++part) {
        auto* page = new CAdjustPart(this, &**setting, &**part);
        m_listParts.push_back(page);
        AddPage(page);
    }
    // Each dial page's tab shows its trip element.
    for (size_t i = 0; i < m_listParts.size(); ++i)
        GetTabWidget()->setTabText(first + static_cast<int>(i),
                                   QString::fromStdString(m_listParts[i]->GetElementName()));
    const CReadBase& base = adjust->m_readBase;
    if (base.m_bUseBreakingTime == 1 || base.m_bUseOpenTime == 1) {
        m_pDelay = new CAdjustDelay(this, &adjust->m_infoBase, &adjust->m_readBase);
        AddPage(m_pDelay);
    }
    // The line page always comes last.
    m_pLine = new CAdjustLine(this, adjust, &adjust->m_infoLine);
    AddPage(m_pLine);
}

void CAdjustSheet::DoDeletePages(bool withRated) {
    for (CAdjustPart* page : m_listParts) {
        RemovePage(page);
        delete page;
    }
    m_listParts.clear();
    auto drop = [this](fw::CPropertyPage* page) {
        if (page) {
            RemovePage(page);
            delete page;
        }
    };
    drop(m_pDelay);
    m_pDelay = nullptr;
    drop(m_pLine);
    m_pLine = nullptr;
    // A rebuild keeps the rated page, since that page is the one asking for the rebuild.
    if (withRated && m_pRated) {
        RemovePage(m_pRated);
        delete m_pRated;
        m_pRated = nullptr;
    }
}

void CAdjustSheet::DoRebuildDialPages() {
    // Pages are rebuilt only when there is an adjust and the element is still valid.
    if (!m_pAdjust || !GetElement())
        return;
    DoDeletePages(false);
    DoAddDialPages();
}
