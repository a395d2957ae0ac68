#pragma once
// The chance report as JSON text and back. The text is canonical: the same report always
// gives the same bytes (fixed key order and layout, numbers in their shortest round-trip
// form, integers as integers), so two runs are compared by comparing their texts.
// Profit and ROI are written for readers and recomputed from prize and cost when read.

#include "stats/chance/chance_report.h"

#include <string>
#include <string_view>

namespace pelko {

std::string ChanceReportJson(const TChanceReport& report);

// Reads a text written by ChanceReportJson (any JSON layout of the same keys; unknown
// keys are ignored). Throws std::runtime_error with a text for the person on bad JSON or
// a missing key.
TChanceReport ChanceReportFromJson(std::string_view text);

// Whether two reports are the same to the last bit of every figure.
bool SameChanceReport(const TChanceReport& a, const TChanceReport& b);

} // namespace pelko
