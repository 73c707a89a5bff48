// Every text of the generator, motor effect, motor, general load and
// capacitor over a table of edge values (zero, negative, tiny, huge, not a
// number, infinite) shows a number: never "nan" or "inf". Data typed in a
// dialog or read from a damaged file reaches these texts unchecked, and a
// label or report must stay readable whatever it holds. The curves and the
// calculation's terms stay finite as well.

#include "app/elements/supply/CEleCapacitor.h"
#include "app/elements/supply/CEleGenerator.h"
#include "app/elements/supply/CEleLoad.h"
#include "app/elements/supply/CEleMotor.h"
#include "app/elements/supply/CEleMotorEff.h"

#include "tests/app/elements/supply/MachineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using machinetest::ShowsNonFinite;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Edge table of twelve values: zero, minus one, the smallest and largest magnitudes of either
// sign, quiet NaN, both infinities, and three plain values (0.5, 1e-9, 1.0). Each value is written
// into every listed field, one field at a time and then all fields together.
const std::vector<double> kEdgeDoubles = {0.0,  -1.0, 1e-300, -1e-300, 1e300, -1e300,
                                          kNaN, kInf, -kInf,  0.5,     1e-9,  1.0};
// Voltages are integers, so the extremes are INT32_MAX and INT32_MIN rather than infinities. They
// are tried only in the all-fields pass of ForEdgeModels; the one-field pass keeps the plain
// voltage.
const std::vector<int32_t> kEdgeVoltages = {0, 1, -1, 400, INT32_MAX, INT32_MIN};
// The largest entry equals INT32_MAX exactly, so the static_cast<int32_t> in the generator and
// motor effect tests stays in range for every entry. The negative and zero frequencies reach the
// frequency-taking texts unchanged.
const std::vector<double> kEdgeFrequencies = {0.0, 1.0, 50.0, 60.0, -50.0, 2147483647.0};
// Base capacities include zero, a negative value and both extremes of magnitude. They feed the
// percent-impedance texts and also fill the calculation point's terms through FillCalcPoint.
const std::vector<double> kEdgeBases = {0.0, 1000.0, 1e300, -1.0, 1e-300};

// Runs check for every field set to every edge value in turn (the other
// fields at a plain value), and once for every field at each edge value
// together.
template <class Model>
void ForEdgeModels(const Model& plain, const std::vector<double Model::*>& fields,
                   const std::function<void(Model&, const std::string&)>& check) {
    // One-field pass: each field is tried with each of the twelve edge values. With five fields
    // that is 60 models.
    for (double Model::*field : fields) {
        for (double v : kEdgeDoubles) {
            // Each run starts from a fresh copy of plain. The check callbacks change the model
            // they are given (calculation point, m_nCalcPoint, curves), and the copy keeps those
            // changes out of later runs.
            Model m = plain;
            m.*field = v;
            // std::to_string uses fixed notation with six decimals, so 1e-300 and 1e-9 both print
            // as "0.000000". The label alone may not tell those runs apart.
            check(m, "one field " + std::to_string(v));
        }
    }
    // All-fields pass: twelve edge values times six voltages gives 72 models. This pass needs
    // Model to have an m_nVoltage member that accepts int32_t.
    for (double v : kEdgeDoubles) {
        for (int32_t volts : kEdgeVoltages) {
            Model m = plain;
            for (double Model::*field : fields)
                m.*field = v;
            m.m_nVoltage = volts;
            check(m, "all fields " + std::to_string(v) + " at " + std::to_string(volts) + " V");
        }
    }
}

// Each text is checked with its own EXPECT, so one run reports every unreadable text, not just the
// first. The failure message quotes the offending text after the run's description.
void ExpectReadable(const std::vector<std::string>& texts, const std::string& where) {
    for (const std::string& text : texts)
        EXPECT_FALSE(ShowsNonFinite(text)) << where << ": \"" << text << "\"";
}

// Both coordinates of every point must be finite. An empty list passes, so a curve routine that
// produces no points is not caught here.
bool FinitePoints(const CdPointList& points) {
    for (const auto& p : points)
        if (!std::isfinite(p->m_dX) || !std::isfinite(p->m_dY))
            return false;
    return true;
}

// A calculation point whose terms hold the edge value.
void FillCalcPoint(CCalcPoint& point, double v) {
    // All four impedance terms get the same value in R, X and the motor resistance. The Total
    // texts then read sums of edge values, for example four times 1e300 or infinity mixed with
    // NaN.
    for (CPercentZ* z : {&point.m_zSource, &point.m_zMotor, &point.m_zLoop1, &point.m_zLoop2}) {
        z->m_dR = v;
        z->m_dX = v;
        z->m_dRMotor = v;
    }
    point.m_dBaseCapacity = v;
}

} // namespace

// Plain generator: 400 V and 500 capacity, with reactances and time constants at ordinary values.
// Only the five listed fields are varied.
TEST(MachineEdgeTexts, Generator) {
    CEleGenerator plain;
    plain.m_nVoltage = 400;
    plain.m_dCapacity = 500;
    plain.m_dTransientReactance = 22;
    plain.m_dSubReactance = 13;
    plain.m_dDcConstant = 0.025;
    plain.m_dSubConstant = 0.014;
    // 5 fields give 60 one-field runs plus 72 all-fields runs. Each of the 132 models is checked
    // over 6 frequencies times 5 bases, or 30 combinations.
    ForEdgeModels<CEleGenerator>(
        plain,
        {&CEleGenerator::m_dCapacity, &CEleGenerator::m_dTransientReactance,
         &CEleGenerator::m_dSubReactance, &CEleGenerator::m_dDcConstant,
         &CEleGenerator::m_dSubConstant},
        [](CEleGenerator& g, const std::string& where) {
            for (double f : kEdgeFrequencies) {
                for (double base : kEdgeBases) {
                    // The calculation point is refilled for each base, so the Total texts see
                    // terms matching the current base, not values left from the previous
                    // combination.
                    FillCalcPoint(g.m_calcPoint, base);
                    CEleDocSettings s;
                    s.nMode = 3;
                    // The settings carry the frequency as an integer, so the label texts see it
                    // truncated. None of the table's frequencies has a fractional part.
                    s.nFrequency = static_cast<int32_t>(f);
                    s.dBaseCapacity = base;
                    // Calculation point 1 is selected before the labels are built.
                    g.m_nCalcPoint = 1;
                    ExpectReadable({g.DoGetTextVoltage(1),
                                    g.DoGetTextCapacity(1),
                                    g.DoGetTextRatedCurrent(1),
                                    g.DoGetTextTransientReactance(1),
                                    g.DoGetTextSubtransientReactance(1),
                                    g.DoGetTextDcTimeConstant(1),
                                    g.DoGetTextSubtransientTimeConstant(1),
                                    g.DoGetTextStatorResistance(f, 1),
                                    g.DoGetTextIkdSubtransient(f),
                                    g.DoGetTextIkdTransient(f),
                                    g.DoGetTextIacNoLoad(f),
                                    g.DoGetTextIacLoad(f, 1),
                                    g.DoGetTextIacPeak(f, 1),
                                    g.DoGetTextPercentZRated(f, base, 1),
                                    g.DoGetTextPercentR(f, base, 1),
                                    g.DoGetTextPercentX(f, base, 1),
                                    g.DoGetTextPercentZ(f, base, 1),
                                    g.DoGetTextTotalPercentR(1),
                                    g.DoGetTextTotalPercentX(1),
                                    g.DoGetTextTotalPercentZ(1),
                                    g.DoGetTextTotalResistance(base, 1),
                                    g.DoGetTextTotalReactance(base, 1),
                                    g.DoGetTextTotalImpedance(base, 1),
                                    g.DoGetTextTotalIk3Sym(1),
                                    g.DoGetTextTotalIk3Asym(1),
                                    g.DoGetTextTotalIk3Peak(1),
                                    g.DoGetTextResistance(base, 1),
                                    g.DoGetTextReactance(base, 1),
                                    g.DoGetTextImpedance(base, 1),
                                    g.DoGetTextDirectIk3Sym(1),
                                    g.DoGetTextDirectIk3Asym(1),
                                    g.DoGetTextDirectIk3Peak(1),
                                    g.DoGetTextLabelV1(s),
                                    g.DoGetTextLabelV4(s)},
                                   where + " f " + std::to_string(f) + " base " +
                                       std::to_string(base));
                    // The percent impedance from the frequency and base must keep finite R and X
                    // even when the generator's fields are NaN or infinite.
                    CPercentZ z = g.DoCalcPercentZ(f, base);
                    EXPECT_TRUE(std::isfinite(z.m_dR) && std::isfinite(z.m_dX)) << where;
                    // Decay current is checked twice: first with ordinary time arguments, then
                    // with NaN and infinity as the time arguments.
                    EXPECT_TRUE(std::isfinite(g.DoCalcDecayCurrent(f, base, 2.0, 5.0))) << where;
                    EXPECT_TRUE(std::isfinite(g.DoCalcDecayCurrent(f, base, kNaN, kInf))) << where;
                }
            }
        });
}

// Plain motor effect at 400 V. Four fields are varied, giving 48 one-field runs plus 72 all-fields
// runs.
TEST(MachineEdgeTexts, MotorEffect) {
    CEleMotorEff plain;
    plain.m_nVoltage = 400;
    plain.m_dCapacity = 800;
    plain.m_dSubReactance = 20;
    plain.m_dRotorResistance = 1.6;
    plain.m_dStatorResistance = 1.3;
    ForEdgeModels<CEleMotorEff>(
        plain,
        {&CEleMotorEff::m_dCapacity, &CEleMotorEff::m_dSubReactance,
         &CEleMotorEff::m_dRotorResistance, &CEleMotorEff::m_dStatorResistance},
        [](CEleMotorEff& m, const std::string& where) {
            for (double f : kEdgeFrequencies) {
                for (double base : kEdgeBases) {
                    FillCalcPoint(m.m_calcPoint, base);
                    CEleDocSettings s;
                    s.nMode = 3;
                    s.nFrequency = static_cast<int32_t>(f);
                    s.dBaseCapacity = base;
                    m.m_nCalcPoint = 1;
                    ExpectReadable({m.DoGetTextVoltage(1),
                                    m.DoGetTextCapacity(1),
                                    m.DoGetTextSubtransientReactance(1),
                                    m.DoGetTextRotorResistance(1),
                                    m.DoGetTextStatorResistance(1),
                                    m.DoGetTextRatedCurrent(1),
                                    m.DoGetTextSubtransientImpedance(1),
                                    m.DoGetTextDcTimeConstant(f, 1),
                                    m.DoGetTextSubtransientTimeConstant(f, 1),
                                    m.DoGetTextInitialCurrent(1),
                                    m.DoGetTextIacm(f, 1),
                                    m.DoGetTextIacPeak(f, 1),
                                    m.DoGetTextXR(base),
                                    m.DoGetTextPercentZRated(f, base, 1),
                                    m.DoGetTextPercentR(f, base, 1),
                                    m.DoGetTextPercentX(f, base, 1),
                                    m.DoGetTextPercentZ(f, base, 1),
                                    m.DoGetTextTotalPercentR(1),
                                    m.DoGetTextTotalPercentX(1),
                                    m.DoGetTextTotalPercentZ(1),
                                    m.DoGetTextTotalResistance(base, 1),
                                    m.DoGetTextTotalReactance(base, 1),
                                    m.DoGetTextTotalImpedance(base, 1),
                                    m.DoGetTextTotalIk3Sym(1),
                                    m.DoGetTextTotalIk3Asym(1),
                                    m.DoGetTextTotalIk3Peak(1),
                                    m.DoGetTextResistance(base, 1),
                                    m.DoGetTextReactance(base, 1),
                                    m.DoGetTextImpedance(base, 1),
                                    m.DoGetTextDirectIk3Sym(1),
                                    m.DoGetTextDirectIk3Asym(1),
                                    m.DoGetTextDirectIk3Peak(1),
                                    m.DoGetTextLabelV1(s),
                                    m.DoGetTextLabelV4(s)},
                                   where + " f " + std::to_string(f) + " base " +
                                       std::to_string(base));
                    // This percent impedance takes only the base, with no frequency. The motor
                    // resistance term is checked along with R and X.
                    CPercentZ z = m.DoCalcPercentZ(base);
                    EXPECT_TRUE(std::isfinite(z.m_dR) && std::isfinite(z.m_dX) &&
                                std::isfinite(z.m_dRMotor))
                        << where;
                    // Only ordinary time arguments are passed to the decay current here, unlike
                    // the generator test.
                    EXPECT_TRUE(std::isfinite(m.DoCalcDecayCurrent(f, base, 2.0, 5.0))) << where;
                }
            }
        });
}

// Plain motor at 400 V with 7.5 capacity. Its texts take no frequency or base, so each model is
// checked once.
TEST(MachineEdgeTexts, Motor) {
    CEleMotor plain;
    plain.m_nVoltage = 400;
    plain.m_dCapacity = 7.5;
    plain.m_dPowerFactor = 0.84;
    plain.m_dStartingCurrent = 7;
    plain.m_dStartingTime = 5;
    plain.m_dInrushCurrent = 11.9;
    // Every case runs for both values of m_nSinglePhase. plain is changed before each pass, and
    // ForEdgeModels copies it for each run.
    for (uint32_t single : {0u, 1u}) {
        plain.m_nSinglePhase = single;
        ForEdgeModels<CEleMotor>(
            plain,
            {&CEleMotor::m_dCapacity, &CEleMotor::m_dPowerFactor, &CEleMotor::m_dStartingCurrent,
             &CEleMotor::m_dStartingTime, &CEleMotor::m_dInrushCurrent},
            [](CEleMotor& m, const std::string& where) {
                ExpectReadable({m.DoGetTextVoltage(1), m.DoGetTextCapacity(1),
                                m.DoGetTextPowerFactor(), m.DoGetTextFullLoadCurrent(1),
                                m.DoGetTextPhaseAngle(1), m.DoGetTextStartingTimes(1),
                                m.DoGetTextStartingTime(1), m.DoGetTextInrushTimes(1),
                                m.DoGetTextStartingCurrent(1), m.DoGetTextInrushCurrent(1),
                                m.DoGetTextLabelV1(), m.DoGetTextLabelGraph()},
                               where);
                // The starting curve is built on the same model whose texts were just checked.
                // Every point it stores in m_listPoints must have finite coordinates.
                m.DoCalcStartingCurve();
                EXPECT_TRUE(FinitePoints(m.m_listPoints)) << where;
            });
    }
}

// Plain load at 400 V and 40 current. Only texts are checked for the load; no curve or calculation
// result is tested.
TEST(MachineEdgeTexts, GeneralLoad) {
    CEleLoad plain;
    plain.m_nVoltage = 400;
    plain.m_dLoadCurrent = 40;
    plain.m_dPowerFactor = 0.8;
    plain.m_dStartingCurrent = 2.5;
    plain.m_dStartingTime = 1;
    // As with the motor, both values of m_nSinglePhase are run through the full set of edge
    // models.
    for (uint32_t single : {0u, 1u}) {
        plain.m_nSinglePhase = single;
        ForEdgeModels<CEleLoad>(plain,
                                {&CEleLoad::m_dLoadCurrent, &CEleLoad::m_dPowerFactor,
                                 &CEleLoad::m_dStartingCurrent, &CEleLoad::m_dStartingTime},
                                [](CEleLoad& l, const std::string& where) {
                                    ExpectReadable(
                                        {l.GetTextVoltage(1), l.GetTextLoadCurrent(1),
                                         l.GetTextPowerFactor(), l.GetTextStartingTimes(1),
                                         l.GetTextStartingCurrent(1), l.GetTextStartingTime(1),
                                         l.GetTextPhaseAngle(1), l.DoGetTextLabelV1()},
                                        where);
                                });
    }
}

// m_dPowerFactor is among the varied fields but is not set in plain. Its plain value is whatever
// the default-constructed capacitor holds.
TEST(MachineEdgeTexts, Capacitor) {
    CEleCapacitor plain;
    plain.m_nVoltage = 400;
    plain.m_dCapacity = 100;
    plain.m_dReactor = 6;
    plain.m_dUpstreamResistance = 2;
    plain.m_dUpstreamReactance = 10;
    ForEdgeModels<CEleCapacitor>(
        plain,
        {&CEleCapacitor::m_dCapacity, &CEleCapacitor::m_dUpstreamResistance,
         &CEleCapacitor::m_dUpstreamReactance, &CEleCapacitor::m_dReactor,
         &CEleCapacitor::m_dPowerFactor},
        [](CEleCapacitor& c, const std::string& where) {
            // The texts and the inrush curve are checked for every frequency on the same model.
            // The frequency-dependent texts get the raw double, with no cast.
            for (double f : kEdgeFrequencies) {
                ExpectReadable({c.DoGetTextVoltage(1), c.DoGetTextCapacity(1),
                                c.DoGetTextElectrostaticCapacity(f, 1), c.DoGetTextRatedCurrent(1),
                                c.DoGetTextUpstreamResistance(1), c.DoGetTextUpstreamReactance(1),
                                c.DoGetTextReactor(1), c.DoGetTextPowerFactor(),
                                c.DoGetTextPhaseAngle(1), c.DoGetTextPeakCurrent(f, 1),
                                c.DoGetTextPeakTime(f, 1), c.DoGetTextLabelV1(),
                                c.DoGetTextLabelGraph()},
                               where + " f " + std::to_string(f));
                // The inrush curve is rebuilt for each frequency into m_listPoints, and that list
                // is what FinitePoints then checks.
                c.DoCalcInrushCurve(f);
                EXPECT_TRUE(FinitePoints(c.m_listPoints)) << where;
                for (double base : kEdgeBases) {
                    CPercentZ source;
                    // The source term has opposite-signed R and X taken from the base, for example
                    // R 1000 and X -1000. This includes zero, negative and extreme pairs.
                    source.m_dR = base;
                    source.m_dX = -base;
                    // DoSetCalcZ runs on a copy, so its effect on the upstream fields does not
                    // carry into the next base or frequency on c.
                    CEleCapacitor copy = c;
                    copy.DoSetCalcZ(base, &source);
                    // After DoSetCalcZ, the upstream resistance and reactance must both be finite
                    // for every base and source pair.
                    EXPECT_TRUE(std::isfinite(copy.m_dUpstreamResistance) &&
                                std::isfinite(copy.m_dUpstreamReactance))
                        << where;
                }
            }
        });
}
