#pragma once
// Holm's step-down adjustment of p-values for many tries of the same question (the
// variants of one expanded scenario line): with the p-values sorted ascending,
// adj(i) = max over j <= i of min(1, (n - j + 1) * p(j)), given back in input order.

#include <vector>

namespace pelko {

std::vector<double> Holm(const std::vector<double>& pValues);

} // namespace pelko
