#include "LoadedRanges.h"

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

using namespace fieldrange;

std::vector<Held> LoadedRangedValues(int32_t kind, const CEleHead* model) {
    if (!model)
        return {};
    switch (kind) {
    case kKindSource: {
        const auto& m = static_cast<const CEleSource&>(*model);
        return {{&kSourceCapacity, static_cast<double>(m.m_nCapacity)}, {&kSourceXR, m.m_dXR}};
    }
    case kKindTrans3:
        return {{&kTransCapacity, static_cast<const CEleTrans3&>(*model).m_dCapacity}};
    case kKindTrans1:
        return {{&kTransCapacity, static_cast<const CEleTrans1&>(*model).m_dCapacity}};
    case kKindGenerator:
        return {{&kGeneratorCapacity, static_cast<const CEleGenerator&>(*model).m_dCapacity}};
    case kKindMotor:
        return {{&kMotorCapacity, static_cast<const CEleMotor&>(*model).m_dCapacity}};
    case kKindLoad: {
        const auto& m = static_cast<const CEleLoad&>(*model);
        return {{&kLoadCurrent, m.m_dLoadCurrent},
                {&kLoadPowerFactor, m.m_dPowerFactor},
                {&kLoadStartingCurrent, m.m_dStartingCurrent},
                {&kLoadStartingTime, m.m_dStartingTime}};
    }
    case kKindCapacitor: {
        // The up-stream resistance and reactance are the calculation's.
        const auto& m = static_cast<const CEleCapacitor&>(*model);
        return {{&kCapacitorCapacity, m.m_dCapacity},
                {&kCapacitorReactor, m.m_dReactor},
                {&kCapacitorPowerFactor, m.m_dPowerFactor}};
    }
    case kKindBusBar: {
        const CEleBusBarBasic& b = static_cast<const CEleBusBar&>(*model).m_basic;
        return {{&kBusBarMaxTemp, b.m_dMaxTemp},
                {&kBusBarAmbient, b.m_dAmbientTemp},
                {&kConductorLoadCurrent, b.m_dLoadCurrent},
                {&kBusLength, b.m_dLength}};
    }
    case kKindBusDuct: {
        // Its temperatures are the bus-duct table's.
        const CEleBusDuctBasic& b = static_cast<const CEleBusDuct&>(*model).m_basic;
        return {{&kConductorLoadCurrent, b.m_dLoadCurrent}, {&kBusLength, b.m_dLength}};
    }
    case kKindWire: {
        const CEleWireBasic& b = static_cast<const CEleWire&>(*model).m_basic;
        return {{&kWireAmbient, b.m_dAmbientTemp},
                {&kConductorLoadCurrent, b.m_dLoadCurrent},
                {&kWireLength, b.m_dLength}};
    }
    default:
        return {};
    }
}
