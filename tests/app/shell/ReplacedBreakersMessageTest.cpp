// Opening a project whose breakers name what the breaker database lacks:
// nothing is asked while the project is read, and once its window is there
// one message names each element and what it was given instead.

#include "ShellTestSupport.h"
#include "app/calc/CCalcPoint.h"
#include "app/elements/protection/CEleLVCB.h"
#include "app/protection/CObjAdjust.h"
#include "app/records/ElementKinds.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"
#include "framework/MdiChildFrame.h"
#include "framework/MessageBox.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/FixtureDb.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two breakers of type 124 (KVC-125S, the moulded-case series' default in
// data/dorventa/20_catalogue.sql): CB1 renamed to a type the database lacks,
// CB2 rated 300 A, which the type (up to 125 A) lacks.
std::vector<uint8_t> DamagedProject() {
    CTovarineDocData doc;
    for (const auto& [col, name] : {std::pair{2, "CB1"}, std::pair{6, "CB2"}}) {
        CObjElement* e = tvtest::Place(doc, kKindLVCB, col, 2);
        auto& b = tvtest::ModelOf<CEleLVCB>(e);
        b.m_strName = name;
        b.SetVoltage(400);
        CObjAdjust* a = b.GetAdjust() ? b.GetAdjust() : b.DoAddNewObjAdjust();
        adjusttest::ReadLoaded(*a, 2, 124, 400);
    }
    CObjElementList all;
    doc.CollectElements(all);
    CInfoBase& cb1 = tvtest::ModelOf<CEleLVCB>(all.GetAt(0)).GetAdjust()->m_infoBase;
    cb1.m_lTypeID = 999999;
    cb1.m_strTypeName = "NOSUCH-9";
    tvtest::ModelOf<CEleLVCB>(all.GetAt(1)).GetAdjust()->m_infoBase.m_dRatedValue = 300.0;
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

TEST(ReplacedBreakers, OneMessageAfterTheWindowNamesEachElement) {
    shelltest::StartedProgram p;
    elementtest::ModelDatabasesScope dbs;
    adjusttest::BreakerDatabasesScope breakers;
    tvtest::TempFolder folder;
    const std::string path = folder.Path() + "damaged.tv2";
    {
        fw::CCompoundFile file;
        file.SetStream("Contents", DamagedProject());
        file.Save(path);
    }
    p.Main()->show();
    QApplication::processEvents();
    std::vector<std::string> texts;
    bool windowThere = false;
    const fw::MessageSink previous = fw::SetMessageSink([&](const fw::MessageRequest& r) {
        texts.push_back(r.text);
        windowThere =
            !p.Main()->GetChildFrames().empty() && p.Main()->GetChildFrames().front()->isVisible();
        return fw::mb::IdOk;
    });
    EXPECT_NE(p.app->OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(texts.empty()) << "asked while the project was read: " << texts.front();
    QApplication::processEvents();
    fw::SetMessageSink(previous);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(windowThere);
    EXPECT_NE(texts[0].find("CB1: type \"NOSUCH-9\" replaced by \"KVC-125S\""), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[0].find("CB2: "), std::string::npos) << texts[0];
}

// The small installation calculated and saved with T1's base capacity
// damaged (-1 kVA: its label read "-0.0057309kA") and CB2 rated 300 A,
// which its KVM-H15 lacks. One message after the window tells both: T1's
// results were cleared and the project is at Drawing, and CB2's rating gave
// way to its dial's default, 16 A (row 27 of data/dorventa/30_settings.sql).
TEST(ReplacedBreakers, ClearedResultsAreToldInTheSameMessage) {
    shelltest::StartedProgram p;
    elementtest::ModelDatabasesScope dbs;
    adjusttest::BreakerDatabasesScope breakers;
    tvtest::TempFolder folder;
    const std::string path = folder.Path() + "damaged.tv2";
    {
        const std::string sample = std::string(TV_SOURCE_DIR) + "/examples/small-installation.tv2";
        fw::CCompoundFile file = fw::CCompoundFile::Load(sample);
        CTovarineDocData doc;
        fw::CArchive in = fw::CArchive::ForLoading(*file.FindStream("Contents"));
        doc.Serialize(in);
        ASSERT_TRUE(doc.DoModeCheck().bPassed);
        ASSERT_TRUE(doc.DoModeCalculation().bPassed);
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all) {
            if (e->GetName() == "T1")
                e->GetCalcPoints().front()->m_dBaseCapacity = -1.0;
            if (e->GetName() == "CB2")
                tvtest::ModelOf<CEleLVCB>(e).GetAdjust()->m_infoBase.m_dRatedValue = 300.0;
        }
        fw::CArchive out = fw::CArchive::ForStoring();
        doc.Serialize(out);
        file.SetStream("Contents", out.Bytes());
        file.Save(path);
    }
    p.Main()->show();
    QApplication::processEvents();
    tvtest::MessageCapture capture;
    CTovarineDoc* doc = dynamic_cast<CTovarineDoc*>(p.app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(capture.Count(), 0u) << "asked while the project was read";
    QApplication::processEvents();
    ASSERT_EQ(capture.Count(), 1u);
    const std::string& text = capture.Last().text;
    EXPECT_EQ(text.rfind("The results of the last calculation stored in this project cannot be "
                         "a calculation's at T1. They were cleared, and the project opens at "
                         "Drawing (1): calculate it again.\n\nThe breaker database",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("CB2: rating 300 replaced by 16"), std::string::npos) << text;
    EXPECT_EQ(doc->m_nMode, 1);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace

// Another program's project whose version field ends in a zero byte ("1.2"
// and a 0 where "1.20" had its last digit): the refusal names the version
// as "Ver1.2", with no character a message shows as a box.
TEST(OpenMessages, TheVersionMessageShowsPrintableCharactersOnly) {
    shelltest::StartedProgram p;
    tvtest::TempFolder folder;
    CTovarineDocData empty;
    fw::CArchive ar = fw::CArchive::ForStoring();
    empty.Serialize(ar);
    std::vector<uint8_t> bytes(ar.Bytes());
    const char product[] = "TOVARINE2";
    auto at = std::search(bytes.begin(), bytes.end(), product, product + 9);
    ASSERT_NE(at, bytes.end());
    at[0] = 'Z';
    const char version[] = "1.20";
    auto v = std::search(bytes.begin(), bytes.end(), version, version + 4);
    ASSERT_NE(v, bytes.end());
    v[3] = '\0';
    const std::string path = folder.Path() + "foreign.tv2";
    fw::CCompoundFile file;
    file.SetStream("Contents", bytes);
    file.Save(path);
    tvtest::MessageCapture capture;
    EXPECT_EQ(p.app->OpenDocumentFile(path), nullptr);
    ASSERT_EQ(capture.Count(), 1u);
    const std::string& text = capture.Last().text;
    EXPECT_NE(text.find("(Ver1.2)"), std::string::npos) << text;
    for (char c : text)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\r')
            << "control character " << static_cast<int>(c) << " in the message";
}
