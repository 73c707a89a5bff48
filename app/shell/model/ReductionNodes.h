#pragma once

#include "app/calc/CPercentZList.h"
#include "app/elements/frame/CEleFrame.h"

class CCalcSkeleton;
class CCalcTerms;
class CObjElement;
class CObjElementList;

// Build stage of a network reduction: one node per supply chain (per
// transformer or generator chain for the loop), per motor-effect chain, per
// junction and per branch, taken from the working list of elements, which
// it consumes. terms, when given, are the command's values of the
// elements of the list's skeleton. False when the nodes built hold nothing
// the junction preparation (CPercentZList::DoPrepareZeroCond) would merge,
// so that it need not look; true when they may.
bool DoBuildPhase(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                  CObjElement* fault, CCalcTerms* terms = nullptr);
// A transformer's chain above is read whatever the pruning left of it: from
// the skeleton the list had before the pruning, else from whole, the list
// before the pruning (else from the list itself).
bool DoBuildLoop(CPercentZList& nodes, const CEleDocSettings& settings, CObjElementList& elements,
                 CObjElement* fault, CCalcTerms* terms = nullptr,
                 const CObjElementList* whole = nullptr, const CCalcSkeleton* skeleton = nullptr);
