#include "BusBarFormulas.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kTwoPi = 6.28318530717958;

double RPerMetre(double conductivity, double alpha, double temperature, int width, int thickness,
                 int number, double skinEffect) {
    if (width < 1 || thickness < 1 || number < 1)
        return 0.0;
    // In floating point: a damaged file's absurd sizes would overflow an
    // integer product.
    double section = static_cast<double>(width) * thickness * number;
    return skinEffect * 1000.0 / conductivity / section * (1.0 + alpha * (temperature - 20.0));
}

} // namespace

double DoCalcRPerMetreCu(double temperature, int width, int thickness, int number,
                         double skinEffect) {
    return RPerMetre(56.0, 0.00393, temperature, width, thickness, number, skinEffect);
}

double DoCalcRPerMetreAl(double temperature, int width, int thickness, int number,
                         double skinEffect) {
    return RPerMetre(35.1, 0.00403, temperature, width, thickness, number, skinEffect);
}

double DoCalcXPerMetre(double frequency, int width, int distance, double dm) {
    double s = width + dm;
    if (!(s > 0.0) || distance < 1)
        return 0.0;
    return (0.4605 * std::log10(distance / s / 0.2235) + 0.04615) * (frequency * kTwoPi) / 1000.0;
}

double DoCalcTemperatureFactor(double maxTemperature, double ambientTemperature) {
    // Without headroom (a permitted temperature at or below the ambient) the
    // factor is 0: the power of a negative number would have no value, which
    // no project file may hold.
    const double headroom = maxTemperature - ambientTemperature;
    if (!(headroom > 0.0))
        return 0.0;
    return std::pow(headroom / 30.0 * 1.18 / (1.0 + 0.004 * (maxTemperature - 20.0)),
                    0.5882352941176471);
}

double DoCalcIz(double basicCurrent, double k1, double k2, double k3) {
    double iz = basicCurrent;
    // k1 is skipped only as "No data" (below 0): a k1 of 0 is a bar without
    // headroom, which carries nothing. NaN counts.
    if (!(k1 < 0.0))
        iz *= k1;
    // k2 and k3 are 0 for bars the table has no row for.
    for (double k : {k2, k3})
        if (!(k <= 0.0))
            iz *= k;
    return iz;
}
