// Writes the generated kept inputs of the project fuzz target through the
// program's own model, so that they follow the record layout of today's
// program: a project of every element kind with a co-ordination graph of
// every kind (curves, current markers, the gap line and the shock marks on
// them), and the findings that were made from such a project, made again
// from it by the one change each names (a text box's font a million units
// wide, its escapement the lowest integer, a breaker at the diagram's
// bound).
//
// Run by hand after a change of the project file's layout, from the source
// folder:  build/bin/make_document_seeds tests/fuzz/document
// and commit the files it writes. document_fuzz_regressions fails while a
// seed no longer loads.

#include "tests/fuzz/EveryKindProject.h"

#include "app/elements/supply/CEleText.h"
#include "app/records/ElementKinds.h"
#include "app/records/GeometryRecords.h"
#include "app/records/ModelDatabases.h"
#include "app/records/TovarineIds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "app/shell/model/CTovarineDocData.h"
#include "breakerdata/recordsets/CVersion.h"
#include "breakerdata/recordsets/DorventaDatabases.h"
#include "equipdata/Sarquine.h"
#include "framework/Archive.h"
#include "framework/ProgramFolder.h"
#include "framework/StringTable.h"
#include "listdata/Quenlor.h"
#include "resources/StringTables.h"

#include <QCoreApplication>

#include <climits>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using everykind::Place;
using everykind::Select;

// The elements the installation does not hold, placed apart from it after
// the calculation (they would fail Check skeleton unconnected): a generator,
// a motor effect, a capacitor, a bus duct, a single-phase transformer, a
// text box and an element of a kind this program does not know; then two
// of them grouped into a named group.
void PlaceTheOtherKinds(CTovarineDocData& doc) {
    int col = 22;
    for (int32_t kind :
         {kKindGenerator, kKindMotorEff, kKindCapacitor, kKindBusDuct, kKindTrans1}) {
        Place(doc, kind, col, 2);
        col += 3;
    }
    CEleText* model = Place(doc, kKindText, 22, 10)->GetTextBox();
    model->m_strText = "Every kind\r\nof element";
    model->m_logFont.lfEscapement = 450;
    // An element of a kind this program does not know: its kind alone.
    CObjGroup* unknown = doc.m_listGroups.AddNewGroup();
    unknown->SetElement(std::make_unique<CObjElement>(77));
    std::vector<CObjElement*> members;
    int n = 0;
    for (auto& group : doc.m_listGroups)
        if (CObjElement* e = group->GetElement())
            if ((e->GetKind() == kKindGenerator || e->GetKind() == kKindCapacitor) && n++ < 2)
                members.push_back(e);
    Select(doc, members);
    CObjGroup* compound = doc.m_listGroups.AddNewGroup();
    compound->DoGroupSelected(nullptr, doc.m_listGroups);
    compound->m_strName = "Reserve";
    compound->m_strExplanation = "Machines kept apart";
    doc.m_listGroups.SetSelectAll(0, true, true);
}

// The project of every kind with a graph of every kind.
void MakeEveryKind(CTovarineDocData& doc) {
    doc.m_infoProject.m_strProject = "Every kind";
    const everykind::Installation inst = everykind::PlaceInstallation(doc);
    everykind::AddGraphsOfEveryKind(doc, inst);
    PlaceTheOtherKinds(doc);
}

CEleText* TextOf(CTovarineDocData& doc) {
    for (auto& group : doc.m_listGroups)
        if (CObjElement* e = group->GetElement())
            if (CEleText* text = e->GetTextBox())
                return text;
    throw std::runtime_error("no text box");
}

std::vector<uint8_t> Store(CTovarineDocData& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
}

// The seed, and each finding as the seed with its one change.
void WriteAll(const std::string& folder) {
    CTovarineDocData doc;
    MakeEveryKind(doc);
    Write(folder + "seed-every-kind", Store(doc));
    CEleText* text = TextOf(doc);
    const fw::LOGFONT font = text->m_logFont;
    // A font a million units wide on a cell 20 high.
    text->m_logFont.lfHeight = 20;
    text->m_logFont.lfWidth = 1048576;
    Write(folder + "finding-text-font-a-million-units-wide-crashed-the-font-engine", Store(doc));
    // The lowest integer as the escapement.
    text->m_logFont = font;
    text->m_logFont.lfEscapement = INT32_MIN;
    Write(folder + "finding-text-escapement-the-lowest-integer-overflowed-its-negation",
          Store(doc));
    text->m_logFont = font;
    // The first low-voltage breaker's symbol moved to just inside the
    // largest diagram a file may hold, so that its labels are laid out
    // beyond it when drawn.
    for (auto& group : doc.m_listGroups) {
        CObjElement* e = group->GetElement();
        if (!e || e->GetKind() != kKindLVCB)
            continue;
        fw::CRect rect;
        e->GetSymbolRect(&rect);
        const fw::CRect moved(kMaxDiagramCoordinate - 10 - rect.Width(), rect.top,
                              kMaxDiagramCoordinate - 10, rect.bottom);
        e->SetSymbolRect(nullptr, &moved);
        group->m_rect = moved;
        break;
    }
    Write(folder + "finding-labels-drawn-beyond-the-bound-made-the-saved-file-unreadable",
          Store(doc));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <tests/fuzz/document folder>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    fw::ForceCLocale();
    RegisterTovarineStrings();
    CVersion expected;
    expected.m_strCountry = fw::LoadString(tvid::IDS_COUNTRY);
    expected.m_strMaker = fw::LoadString(tvid::IDS_MAKER);
    expected.m_strProduct = fw::LoadString(tvid::IDS_PRODUCT);
    expected.m_strVersion = fw::LoadString(tvid::IDS_PROGRAM_VERSION);
    expected.m_strLanguage = fw::LoadString(tvid::IDS_LANGUAGE);
    expected.m_strMdbVersion = fw::LoadString(tvid::IDS_DATABASE_VERSION);
    CVersion curveExpected = expected;
    fw::CDatabase* equipment = DLLGetMDBSarquine();
    fw::CDatabase* list = DLLGetMDBQuenlor();
    fw::CDatabase* breaker = DLLGetMDBDorventa(&expected, nullptr);
    fw::CDatabase* curve = DLLGetMDBOrbelune(&curveExpected);
    int result = 0;
    if (!equipment || !list || !breaker || !curve) {
        std::fprintf(stderr, "the four reference databases must be beside the program\n");
        result = 1;
    } else {
        CModelDatabases dbs;
        dbs.pEquip = equipment;
        dbs.pList = list;
        dbs.pBreaker = breaker;
        dbs.pCurve = curve;
        SetModelDatabases(dbs);
        try {
            WriteAll(std::string(argv[1]) + "/");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            result = 1;
        }
        SetModelDatabases(CModelDatabases());
    }
    DLLDelMDBOrbelune(curve);
    DLLDelMDBDorventa(breaker);
    DLLDelMDBQuenlor(list);
    DLLDelMDBSarquine(equipment);
    return result;
}
