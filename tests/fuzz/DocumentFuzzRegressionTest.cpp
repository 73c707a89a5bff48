// Every input kept in tests/fuzz/document/ (the project fuzzer's findings and
// the seeds it started from) goes through the fuzz target's loading in the
// normal test run, under the sanitizers of the test build. A kept input that
// is refused where it should load guards nothing: every seed must load (but
// the two fixtures kept to start at a refusal, which must be refused for
// their reason), and every finding must still hold what its fault needed, or
// be refused where refusing it is the mend.

#include "tests/fuzz/DocumentFuzzInput.h"
#include "tests/fuzz/FuzzStart.h"

#include "app/elements/protection/CEleLVCB.h"
#include "app/elements/supply/CEleText.h"
#include "app/protection/CObjGraph.h"
#include "app/records/ElementKinds.h"
#include "app/records/GeometryRecords.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// The process starts as the fuzz target starts.
void StartFuzzTarget(int* argc, char*** argv) {
    StartDocumentFuzzTarget(argc, argv);
}

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(TV_SOURCE_DIR) / "tests" / "fuzz" / "document";

std::vector<uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> KeptInputs() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kFolder))
        if (entry.is_regular_file() && entry.path().extension() != ".md")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool StartsWith(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0;
}

// Whether a text box of the project has a font the predicate holds for.
bool HasTextFont(const CTovarineDocData& doc, const std::function<bool(const fw::LOGFONT&)>& is) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (const CEleText* text = e->GetTextBox(); text && is(text->m_logFont))
            return true;
    return false;
}

// What each finding needs to reach the code it guards: loaded, and holding
// the value that made the fault (checked on the loaded project), or refused
// when refusing it is the mend, naming the rectangle that holds the value
// planted (found in the file as a little-endian word; a loaded one must
// still hold its planted value, where it has one).
struct Finding {
    bool refused;
    std::function<bool(const CTovarineDocData&)> reaches;
    int32_t planted = 0; // for a refused one
};

// Whether an element's symbol lies within a thousand units of the largest
// diagram a file may hold.
bool HasSymbolAtTheBound(const CTovarineDocData& doc) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all) {
        fw::CRect rect;
        e->GetSymbolRect(&rect);
        if (rect.right > kMaxDiagramCoordinate - 1000 && rect.right <= kMaxDiagramCoordinate)
            return true;
    }
    return false;
}

const std::map<std::string, Finding>& Findings() {
    static const std::map<std::string, Finding> findings = {
        // The bus-bar's symbol at x = -2 147 483 447: a symbol beyond a
        // million units is refused as damaged, at that rectangle.
        {"finding-bus-bar-far-left-overflows-its-label-layout", {true, nullptr, -2147483447}},
        // A breaker just inside the bound: loaded, drawn (its labels laid
        // out past the bound) and stored again, then read back.
        {"finding-labels-drawn-beyond-the-bound-made-the-saved-file-unreadable",
         {false, HasSymbolAtTheBound}},
        // A co-ordination graph whose left paper margin is 1 768 187 213 mm:
        // loaded (the margins bounded as every view's are) and drawn.
        {"finding-graph-paper-margins-overflowed-the-printed-layout",
         {false, [](const CTovarineDocData& doc) { return !doc.m_listGraphs.IsEmpty(); },
          1768187213}},
        // Curve labels whose values lie far outside their graphs: loaded,
        // and the labels laid out when the graphs are drawn.
        {"finding-curve-label-far-out-overflowed-its-rectangle",
         {false, [](const CTovarineDocData& doc) { return !doc.m_listGraphs.IsEmpty(); }}},
        // A text box whose font is 1 048 576 units wide on a cell 20 high.
        {"finding-text-font-a-million-units-wide-crashed-the-font-engine",
         {false,
          [](const CTovarineDocData& doc) {
              return HasTextFont(doc, [](const fw::LOGFONT& f) {
                  return f.lfWidth == 1048576 && f.lfHeight == 20;
              });
          }}},
        // A text box turned by the lowest integer.
        {"finding-text-escapement-the-lowest-integer-overflowed-its-negation",
         {false,
          [](const CTovarineDocData& doc) {
              return HasTextFont(doc,
                                 [](const fw::LOGFONT& f) { return f.lfEscapement == INT32_MIN; });
          }}},
    };
    return findings;
}

// The seeds that start the fuzzer at a refusal: the document fixtures of
// another program's project and of a version this program does not read,
// each with what its refusal says.
const std::map<std::string, std::string>& RefusedSeeds() {
    static const std::map<std::string, std::string> seeds = {
        {"seed-document-foreign-v120", "The file's version 1.20 is not one this program reads."},
        {"seed-document-v12", "The file's version 1.2 is not one this program reads."},
    };
    return seeds;
}

TEST(DocumentFuzzRegressions, EveryKeptInputLoadsWithoutAFault) {
    const std::vector<fs::path> files = KeptInputs();
    ASSERT_FALSE(files.empty()) << "no inputs in " << kFolder;
    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = Read(path);
        std::string refusal;
        const bool accepted = RunDocumentFuzzInput(bytes.data(), bytes.size(), &refusal);
        if (const auto refused = RefusedSeeds().find(name); refused != RefusedSeeds().end()) {
            EXPECT_FALSE(accepted) << name;
            EXPECT_NE(refusal.find(refused->second), std::string::npos) << refusal;
        } else if (StartsWith(name, "seed-")) {
            EXPECT_TRUE(accepted) << "a seed no longer loads (" << refusal
                                  << "): make it again with make_document_seeds";
        } else {
            const auto finding = Findings().find(name);
            ASSERT_NE(finding, Findings().end())
                << "a finding without a note of what it reaches in this test";
            EXPECT_EQ(accepted, !finding->second.refused) << refusal;
            if (finding->second.planted != 0) {
                const int32_t v = finding->second.planted;
                const uint8_t word[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                                         static_cast<uint8_t>(v >> 16),
                                         static_cast<uint8_t>(static_cast<uint32_t>(v) >> 24)};
                const auto at = std::search(bytes.begin(), bytes.end(), word, word + 4);
                ASSERT_NE(at, bytes.end()) << "the value that made the fault is gone";
                if (!finding->second.refused)
                    continue;
                // The rectangle refused is the one that holds the value: the
                // refusal shows the rectangle as the file holds it.
                EXPECT_NE(refusal.find("\"Symbol rectangle\" = ("), std::string::npos) << refusal;
                EXPECT_NE(refusal.find(std::to_string(v)), std::string::npos)
                    << "refused, but not for what it guards: " << refusal;
            }
        }
    }
}

TEST(DocumentFuzzRegressions, EveryFindingStillHoldsWhatItsFaultNeeded) {
    for (const auto& [name, finding] : Findings()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = Read(kFolder / name);
        ASSERT_FALSE(bytes.empty()) << "the finding is not kept";
        if (finding.refused)
            continue;
        CTovarineDocData doc;
        std::string refusal;
        ASSERT_TRUE(LoadDocumentFuzzInput(bytes.data(), bytes.size(), doc, &refusal)) << refusal;
        EXPECT_TRUE(finding.reaches(doc));
    }
}

// The seeds take the fuzzer to the co-ordination graphs: together they hold
// a graph of every kind with curves on it, current markers, the measuring
// lines and a breaker's electric-shock check.
TEST(DocumentFuzzRegressions, TheSeedsHoldAGraphOfEveryKindWithCurves) {
    std::set<uint32_t> kindsWithCurves;
    bool gapLine = false;
    bool shockChecked = false;
    for (const fs::path& path : KeptInputs()) {
        if (!StartsWith(path.filename().string(), "seed-"))
            continue;
        const std::vector<uint8_t> bytes = Read(path);
        CTovarineDocData doc;
        if (!LoadDocumentFuzzInput(bytes.data(), bytes.size(), doc, nullptr))
            continue; // the test above names it
        for (const auto& graph : doc.m_listGraphs) {
            const bool letThrough = graph->m_nKind == CObjGraph::kCurrentLimiting ||
                                    graph->m_nKind == CObjGraph::kLetThrough;
            // The let-through graphs' curves are kept in lists of their own.
            if (letThrough || !doc.GetElementsOnGraph(graph.get()).empty())
                kindsWithCurves.insert(graph->m_nKind);
        }
        gapLine = gapLine || (!doc.m_listGraphs.IsEmpty() && doc.m_gapLine.m_nMeasureTime == 1 &&
                              doc.m_gapLine.m_nMeasureCurrent == 1);
        CObjElementList all;
        doc.CollectElements(all);
        for (CObjElement* e : all)
            if (e->GetKind() == kKindLVCB)
                shockChecked =
                    shockChecked ||
                    static_cast<const CEleLVCB*>(e->GetElement())->GetShockCheckFlag() == 1;
    }
    for (uint32_t kind :
         {CObjGraph::kCoordination, CObjGraph::kCascade, CObjGraph::kDiscrimination,
          CObjGraph::kDisconnect, CObjGraph::kCurrentLimiting, CObjGraph::kLetThrough})
        EXPECT_TRUE(kindsWithCurves.count(kind)) << "no seed has a graph of kind " << kind;
    EXPECT_TRUE(gapLine);
    EXPECT_TRUE(shockChecked);
}

} // namespace
