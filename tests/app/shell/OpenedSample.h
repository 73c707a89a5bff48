#pragma once

// A started program on one of the repository's sample projects, with the
// real model and breaker databases, its skeleton view and its impedance
// map open, and every message the program shows captured.

#include "ShellTestSupport.h"

#include "app/records/TovarineIds.h"
#include "app/shell/CChildFrame1.h"
#include "app/shell/CChildFrame4.h"
#include "app/shell/CTovarineDoc.h"
#include "app/shell/CTovarineView1.h"
#include "app/shell/CTovarineView4.h"
#include "tests/app/elements/ModelDatabasesTestSupport.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"
#include "tests/common/MessageCapture.h"

#include <QApplication>

#include <string>

namespace shelltest {

struct OpenedSample {
    explicit OpenedSample(const std::string& name) {
        p.Main()->resize(1200, 900);
        p.Main()->show();
        QApplication::processEvents();
        doc = p.app->GetActiveDocument();
        if (!doc || !dbs.IsOpen() ||
            !doc->OnOpenDocument(std::string(TV_SOURCE_DIR) + "/examples/" + name))
            return;
        auto* frame1 = p.Main()->SkeletonFrame;
        skeleton = frame1 ? dynamic_cast<CTovarineView1*>(frame1->GetActiveView()) : nullptr;
        p.Main()->ExecuteCommand(tvid::ID_VIEW_IMPEMAP);
        QApplication::processEvents();
        auto* frame4 = p.Main()->ImpeMapFrame;
        map = frame4 ? dynamic_cast<CTovarineView4*>(frame4->GetActiveView()) : nullptr;
        QApplication::processEvents();
    }
    bool Ready() const { return doc && skeleton && map && dbs.IsOpen() && breakers.IsOpen(); }

    elementtest::ModelDatabasesScope dbs;
    StartedProgram p;
    protecttest::BreakerDatabasesScope breakers;
    tvtest::MessageCapture messages;
    CTovarineDoc* doc = nullptr;
    CTovarineView1* skeleton = nullptr;
    CTovarineView4* map = nullptr;
};

} // namespace shelltest
