#pragma once
// The verdicts of a shredding formula that reads a combination only through one or two sums
// of its numbers ((n1+n2+n3)/(n4+n5+n6) and the like): within one filter pass p and t are
// fixed, so the selected digits are a function of the two sums alone. The table holds that
// function for every pair of sums numbers 1..45 can give; the pass then takes two sums and
// one entry per combination instead of evaluating the formula.

#include "core/lottery.h"
#include "stats/families/shredding_program.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelko {

class TShreddingTable {
  public:
    // The table of the program with the pass's p, t and selection (kept by reference: they
    // must outlive the table's use). False when the formula is not of that form.
    bool Make(const TShreddingProgram& program, const double p[6], const double t[6],
              const TShreddingProgram::TDigitSelection& selection);

    // Copies In[i] to Out when its digits are selected, or not when Exclude; returns how many.
    // In and Out must not overlap.
    std::size_t Keep(const TComb* In, std::size_t Count, TComb* Out, bool Exclude) const;

  private:
    // One combination through the program: its sums lie beyond the table (numbers above 45).
    bool SelectedByProgram(const TComb& Comb) const;
    // The table's entry of the combination's sums, or -1 when they lie beyond it.
    int EntryOf(const TComb& Comb) const;

    const TShreddingProgram* program_ = nullptr;
    const TShreddingProgram::TDigitSelection* selection_ = nullptr;
    double p_[6] = {};
    double t_[6] = {};
    // the numbers of each sum (bit i: n(i+1)); the second is 0 for a formula of one sum
    unsigned numbers_[2] = {};
    // each sum runs over 0 .. width - 1
    int width_[2] = {1, 1};
    // selected_[first * width_[1] + second]: 1 when the digits are selected
    std::vector<std::uint8_t> selected_;
};

} // namespace pelko
