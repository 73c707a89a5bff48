#pragma once

// The bus-bar's conductor formulas (flat bars after DIN 43670/43671): b the
// width, t the thickness, n the bars per conductor and a the centre-line
// distance between phases, all whole millimetres; per metre in milliohms.

// Resistance per metre at T degC with the skin-effect factor ks; 0.0 when b,
// t or n is below 1.
double DoCalcRPerMetreCu(double temperature, int width, int thickness, int number,
                         double skinEffect);
double DoCalcRPerMetreAl(double temperature, int width, int thickness, int number,
                         double skinEffect);

// Reactance per metre at f Hz, with dm the table's term added to the width;
// 0.0 when b + dm is not above 0 or a is below 1.
double DoCalcXPerMetre(double frequency, int width, int distance, double dm);

// k1 of a permitted bar temperature and an ambient temperature. At or
// below the ambient it is 0.0 (no headroom): the bar carries nothing, its
// data check refuses the temperatures and the factor, and the project that
// holds it still opens (a power without a value would not).
double DoCalcTemperatureFactor(double maxTemperature, double ambientTemperature);

// Iz = I0 times each factor: k1 unless it is "No data" (below 0), k2 and k3
// when they are above 0 (skipped, they count as 1). A k1 of 0 gives an Iz
// of 0, so that no current passes the capacity check; so does a factor
// without a value (NaN), which leaves Iz without one.
double DoCalcIz(double basicCurrent, double k1, double k2, double k3);
