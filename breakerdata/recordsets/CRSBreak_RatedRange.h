#pragma once

#include "framework/Database.h"

#include <cstdint>
#include <string>

// The smallest and the largest rated value the breaker database holds for
// the devices of one kind (the groups' kind flag: 1 relay, 2 low-voltage
// breaker, 3 thermal relay, 4 contactor), over the fixed values and the
// ends of the continuous ranges; what a typed rating is held to.
class CRSBreak_RatedRange : public fw::CRecordset {
public:
    explicit CRSBreak_RatedRange(fw::CDatabase* database = nullptr);

    // True with both ends when the database has a positive rating of the
    // kind.
    bool DoReadRange(int32_t kindFlag, double* minimum, double* maximum);

    double m_dFixedMin = 0.0; // 0 when there is none
    double m_dFixedMax = 0.0;
    double m_dContiMin = 0.0;
    double m_dContiMax = 0.0;

    std::string GetDefaultDBName() const override;
    std::string GetDefaultSQL() const override;
    void DoFieldExchange(fw::CFieldExchange& fx) override;
};
