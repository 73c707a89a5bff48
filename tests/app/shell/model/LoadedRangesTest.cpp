// A value in a project file that no dialog field would take (a transformer
// of 1e308 kVA, a bus-bar of -230 m, a motor of 0 kW) makes the file damaged,
// named by the element, the field and the value, instead of a project that
// draws "-160kVA" and calculates 0 kA below it. What the program writes
// itself, every kind as it is inserted, opens again.

#include "app/elements/conductors/CEleBusBar.h"
#include "app/elements/conductors/CEleBusDuct.h"
#include "app/elements/conductors/CEleWire.h"
#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleSource.h"
#include "app/elements/supply/CEleTrans1.h"
#include "app/elements/supply/CEleTrans3.h"
#include "app/records/ElementKinds.h"
#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "tests/app/TestNetwork.h"
#include "tests/app/elements/protection/ProtectionTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using tvtest::ModelOf;

std::vector<uint8_t> Store(CTovarineDocData& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

// The message of the load, or "" when the project opened whole.
std::string LoadMessage(const std::vector<uint8_t>& bytes) {
    CTovarineDocData doc;
    fw::CArchive ar = fw::CArchive::ForLoading(bytes);
    try {
        doc.Serialize(ar);
    } catch (const fw::CArchiveException& e) {
        return e.what();
    }
    if (ar.Remaining() != 0)
        return "bytes left over";
    return "";
}

// One stored value and the range its dialog field gives it (as the message
// writes the bounds), with the values outside it that a file may hold.
struct FieldCase {
    int32_t kind;
    const char* label;
    const char* low;
    const char* high;
    std::function<void(CObjElement*, double)> set;
    std::vector<std::pair<double, const char*>> outside; // value, as the message writes it
};

const std::vector<std::pair<double, const char*>> kHugeAndNegative = {{1e308, "1e+308"},
                                                                      {-230.0, "-230"}};
const std::vector<std::pair<double, const char*>> kHugeNegativeAndZero = {
    {1e308, "1e+308"}, {-160.0, "-160"}, {0.0, "0"}};

std::vector<FieldCase> Cases() {
    return {
        {kKindSource,
         "Capacity(MVA)",
         "1",
         "9999",
         [](CObjElement* e, double v) {
             ModelOf<CEleSource>(e).m_nCapacity = static_cast<int32_t>(v);
         },
         {{10000.0, "10000"}, {-500.0, "-500"}, {0.0, "0"}}},
        {kKindSource, "X/R", "0.01", "100",
         [](CObjElement* e, double v) { ModelOf<CEleSource>(e).m_dXR = v; }, kHugeNegativeAndZero},
        {kKindTrans3, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans3>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindTrans1, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleTrans1>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindGenerator, "Capacity(kVA)", "1", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleGenerator>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindMotor, "Capacity(kW)", "0.01", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleMotor>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindLoad, "Load current(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindLoad,
         "Power factor",
         "0",
         "1",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dPowerFactor = v; },
         {{1.5, "1.5"}, {-0.7, "-0.7"}}},
        {kKindLoad, "Starting current(xIL)", "0", "100",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dStartingCurrent = v; },
         kHugeAndNegative},
        {kKindLoad, "Starting time(s)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleLoad>(e).m_dStartingTime = v; },
         kHugeAndNegative},
        {kKindCapacitor, "Capacity(kvar)", "0.01", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dCapacity = v; },
         kHugeNegativeAndZero},
        {kKindCapacitor, "Reactor(%)", "0", "100",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dReactor = v; },
         kHugeAndNegative},
        {kKindCapacitor,
         "Power factor",
         "0",
         "1",
         [](CObjElement* e, double v) { ModelOf<CEleCapacitor>(e).m_dPowerFactor = v; },
         {{1.5, "1.5"}, {-0.7, "-0.7"}}},
        {kKindBusBar, "Maximum temperature of bus-bar(degrees centigrade)", "50", "125",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dMaxTemp = v; },
         kHugeNegativeAndZero},
        {kKindBusBar, "Ambient temperature(degrees centigrade)", "0", "65",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dAmbientTemp = v; },
         kHugeAndNegative},
        {kKindBusBar, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindBusBar, "Length(m)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleBusBar>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
        {kKindBusDuct, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindBusDuct, "Length(m)", "0", "1000",
         [](CObjElement* e, double v) { ModelOf<CEleBusDuct>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
        {kKindWire, "Ambient temperature(degrees centigrade)", "0", "80",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dAmbientTemp = v; },
         kHugeAndNegative},
        {kKindWire, "Load current for design IB(A)", "0", "1e+06",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dLoadCurrent = v; },
         kHugeAndNegative},
        {kKindWire, "Length(m)", "0", "100000",
         [](CObjElement* e, double v) { ModelOf<CEleWire>(e).m_basic.m_dLength = v; },
         kHugeAndNegative},
    };
}

class LoadedRanges : public protecttest::WithAllDatabases {
protected:
    // A feeder as the engineer draws it, the element under test last, each
    // set up as the skeleton view inserts it.
    CObjElement* Feeder(CTovarineDocData& doc, int32_t kind) {
        Insert(doc, kKindSource, 0, 0);
        Insert(doc, kKindHVCB, 0, 2);
        Insert(doc, kKindTrans3, 0, 4);
        Insert(doc, kKindZeroCond, 0, 7, 6);
        if (kind == kKindSource || kind == kKindTrans3 || kind == kKindZeroCond)
            return nullptr;
        return Insert(doc, kind, 1, 8);
    }
    static CObjElement* Insert(CTovarineDocData& doc, int32_t kind, int col, int row,
                               int cells = 0) {
        CObjElement* e = tvtest::Place(doc, kind, col, row, 0, cells);
        e->DoInitNewElement(doc);
        return e;
    }
};

TEST_F(LoadedRanges, AValueOutsideItsFieldsRangeIsADamagedElementNamedWithTheValue) {
    for (const FieldCase& c : Cases()) {
        for (const auto& [value, written] : c.outside) {
            SCOPED_TRACE(std::string(c.label) + " = " + written);
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind, 2, 2);
            e->GetElement()->SetName("X9");
            ASSERT_EQ(LoadMessage(Store(doc)), "") << "the element as inserted";
            c.set(e, value);
            EXPECT_EQ(LoadMessage(Store(doc)),
                      std::string("The file is damaged: the element X9 holds \"") + c.label +
                          "\" = " + written + ", outside " + c.low + " to " + c.high + ".");
        }
    }
}

// An element whose defaults were never filled (as the element object is
// created before its record is read) holds its class's zeros, which open;
// a value no dialog takes does not.
TEST_F(LoadedRanges, ABareElementOpensWithItsZerosButNotWithAValueOutside) {
    for (const FieldCase& c : Cases()) {
        for (const auto& [value, written] : c.outside) {
            SCOPED_TRACE(std::string(c.label) + " = " + written);
            CTovarineDocData doc;
            CObjElement* e = tvtest::Place(doc, c.kind, 2, 2);
            ASSERT_EQ(e->GetElement()->m_nDefaultsSet, 0u);
            e->GetElement()->SetName("X9");
            ASSERT_EQ(LoadMessage(Store(doc)), "") << "the bare element";
            c.set(e, value);
            const std::string message = LoadMessage(Store(doc));
            if (value == 0.0)
                EXPECT_EQ(message, "");
            else
                EXPECT_EQ(message, std::string("The file is damaged: the element X9 holds \"") +
                                       c.label + "\" = " + written + ", outside " + c.low + " to " +
                                       c.high + ".");
        }
    }
}

// The ends of each range are taken.
TEST_F(LoadedRanges, TheEndsOfEachRangeOpen) {
    for (const FieldCase& c : Cases()) {
        for (const char* end : {c.low, c.high}) {
            SCOPED_TRACE(std::string(c.label) + " = " + end);
            CTovarineDocData doc;
            CObjElement* e = Insert(doc, c.kind, 2, 2);
            c.set(e, std::stod(end));
            EXPECT_EQ(LoadMessage(Store(doc)), "");
        }
    }
}

// Every kind as inserted alone and on a feeder, and the feeder calculated
// (the calculation writes the capacitor's up-stream values): saved, it
// opens again.
TEST_F(LoadedRanges, WhatTheProgramWritesOpens) {
    const int32_t kinds[] = {
        kKindSource,   kKindHVCB,   kKindTrans3,  kKindTrans1,    kKindGenerator, kKindMotorEff,
        kKindZeroCond, kKindBusBar, kKindBusDuct, kKindWire,      kKindLVCB,      kKindContactor,
        kKindThermal,  kKindMotor,  kKindLoad,    kKindCapacitor, kKindText};
    for (int32_t kind : kinds) {
        SCOPED_TRACE(kind);
        {
            CTovarineDocData doc;
            Insert(doc, kind, 2, 2);
            EXPECT_EQ(LoadMessage(Store(doc)), "") << "alone";
        }
        CTovarineDocData doc;
        Feeder(doc, kind);
        EXPECT_EQ(LoadMessage(Store(doc)), "") << "on a feeder";
        const CTovarineDocData::CModeResult check = doc.DoModeCheck();
        if (check.bPassed) {
            doc.DoModeCalculation();
            EXPECT_EQ(LoadMessage(Store(doc)), "") << "calculated";
        }
    }
}

} // namespace
