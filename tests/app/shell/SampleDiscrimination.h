#pragma once

// A 6.6 kV source with its relay-protected breaker HCB1 over three feeders
// (fixtures/relay-over-feeders.tv2) in a started program,
// taken as a user takes it: Check, Calculation, automatic selection by Icu,
// then discrimination by Inst. of CB1 under the relay HCB1. The pair command
// brings up the co-ordination view on a new discrimination graph with the
// document's ranges, 10 A - 100 kA and 0.01 s - 100000 s.

#include "ShellTestSupport.h"
#include "app/protection/CObjGraph.h"
#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame2.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView2.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CObjGroup.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/protection/AdjustTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace shelltest {

struct SampleDiscrimination {
    SampleDiscrimination() {
        p.Main()->resize(1200, 900);
        p.Main()->show();
        QApplication::processEvents();
        doc = dynamic_cast<CTovarineDoc*>(p.app->GetActiveDocument());
        if (!doc || !dbs.IsOpen() ||
            !doc->OnOpenDocument(std::string(TV_SOURCE_DIR) +
                                 "/tests/app/shell/fixtures/relay-over-feeders.tv2"))
            return;
        hcb1 = Named("HCB1");
        cb1 = Named("CB1");
        if (!hcb1 || !cb1)
            return;
        for (unsigned id : {tvid::ID_MODE_CHECK, tvid::ID_MODE_CALCULATION, tvid::ID_MODE_ICU,
                            tvid::ID_MODE_DISCRIMINATION})
            Command(id);
        for (auto& group : doc->m_listGroups) {
            const CObjElement* e = group->GetElement();
            group->DoSelect(0, e == hcb1 || e == cb1, doc->m_nMode);
        }
        Command(tvid::ID_SELECT_BY_INST);
        graph = doc->m_listGraphs.GetCurrentGraph();
        if (p.Main()->CoordinationFrame)
            view = dynamic_cast<CTovarineView2*>(p.Main()->CoordinationFrame->GetActiveView());
        if (view) {
            view->resize(1000, 700);
            doc->UpdateAllViews(9, nullptr);
            QApplication::processEvents();
        }
    }

    CObjElement* Named(const std::string& name) const {
        CObjElementList all;
        doc->CollectElements(all);
        auto it = std::find_if(all.begin(), all.end(),
                               [&name](const CObjElement* e) { return e->GetName() == name; });
        return it == all.end() ? nullptr : *it;
    }
    void Command(unsigned id) {
        p.Main()->ExecuteCommand(id);
        QApplication::processEvents();
    }
    bool Ready() const {
        return doc && hcb1 && cb1 && view && graph && doc->m_nMode == 6 &&
               graph->m_nKind == CObjGraph::kDiscrimination;
    }

    StartedProgram p;
    elementtest::ModelDatabasesScope dbs;
    adjusttest::BreakerDatabasesScope breakers;
    tvtest::MessageCapture messages;
    CTovarineDoc* doc = nullptr;
    CObjElement* hcb1 = nullptr;
    CObjElement* cb1 = nullptr;
    CObjGraph* graph = nullptr;
    CTovarineView2* view = nullptr;
};

} // namespace shelltest
