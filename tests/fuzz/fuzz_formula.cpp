// The shredding formula: the compiled formula and the statistics' batch program read the
// same text. Whatever either accepts evaluates alike on fixed combinations: between blanks,
// in parentheses, by the other reader, and lane by lane in a batch. Parentheses nested
// past the limit are refused by both, any nesting past it by the batch program: no
// reader runs out of stack.

#include "core/formula.h"
#include "fuzz_support.h"
#include "stats/families/shredding_program.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

constexpr int SAMPLES = 4;
constexpr int DIGITS = 9;
const int N[SAMPLES][6] = {
    {1, 2, 3, 4, 5, 6}, {40, 41, 42, 43, 44, 45}, {7, 19, 23, 30, 2, 45}, {45, 1, 22, 9, 13, 37}};
constexpr int P[6] = {3, 14, 15, 0, 26, 45};
constexpr int T[6] = {0, 0, 27, 18, 28, 1};

struct TResults {
    bool Valid = false;
    int Values[SAMPLES] = {};
    bool operator==(const TResults& o) const {
        return Valid == o.Valid && (!Valid || std::memcmp(Values, o.Values, sizeof Values) == 0);
    }
};

TResults Compiled(std::string_view text) {
    TCompiledFormula formula(text);
    TResults r;
    r.Valid = formula.IsValid();
    Check(r.Valid == formula.Error().empty(), "a formula valid with an error, or invalid without");
    for (int s = 0; s < SAMPLES; ++s)
        r.Values[s] = formula.Eval(N[s], P, T, DIGITS);
    if (!r.Valid)
        for (int v : r.Values)
            Check(v == 0, "an invalid formula gave a value");
    return r;
}

bool SameBits(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

void Program(std::string_view text, const TResults& compiled) {
    const std::optional<TShreddingProgram> program = TShreddingProgram::Compile(text);
    if (!program)
        return;
    const double p[6] = {P[0], P[1], P[2], P[3], P[4], P[5]};
    const double t[6] = {T[0], T[1], T[2], T[3], T[4], T[5]};
    TComb combs[SAMPLES];
    for (int s = 0; s < SAMPLES; ++s)
        for (int i = 0; i < 6; ++i)
            combs[s].N[i] = static_cast<std::uint8_t>(N[s][i]);
    double batch[TShreddingProgram::LANES];
    program->Eval(combs, SAMPLES, p, t, batch);
    for (int s = 0; s < SAMPLES; ++s) {
        const double one = program->EvalOne(combs[s], p, t);
        Check(SameBits(one, batch[s]), "a batch lane differs from the single evaluation");
        if (compiled.Valid)
            Check(FormulaResultDigits(one, DIGITS) == compiled.Values[s],
                  "the batch program and the compiled formula disagree");
    }
}

} // namespace

// Every compiled formula builds the evaluator's tables of names and operators out of many
// small blocks; ASan's default quarantine of freed blocks (256 MB of them, each with its
// red zones) alone would outgrow the 512 MB the fuzzer allows. A smaller one still catches
// a use after free within the same input.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte nests the rest: its two high bits pick signs, parentheses, functions or
    // powers, the others a depth far beyond any formula a person writes.
    const unsigned nest = data[0];
    const std::string_view text = fuzz::AsText(data + 1, size - 1);

    const TResults plain = Compiled(text);
    Program(text, plain);
    if (plain.Valid) {
        Check(Compiled(" " + std::string(text) + " ") == plain,
              "a formula between blanks evaluates otherwise");
        int open = 0, deepest = 0;
        for (const char c : text)
            deepest = std::max(deepest, open += c == '(' ? 1 : c == ')' ? -1 : 0);
        if (deepest < FORMULA_MAX_NESTING) {
            const std::string wrapped = "(" + std::string(text) + ")";
            Check(Compiled(wrapped) == plain, "a formula in parentheses evaluates otherwise");
            Program(wrapped, plain);
        }
    }

    const std::size_t depth = std::size_t(nest & 0x3F) * 64;
    if (depth > 0) {
        static const char* const OPENERS[] = {"-", "(", "abs(", "2^"};
        const unsigned kind = nest >> 6;
        std::string deep;
        deep.reserve(depth * 5 + text.size());
        for (std::size_t i = 0; i < depth; ++i)
            deep += OPENERS[kind];
        deep += text;
        if (kind == 1 || kind == 2)
            deep.append(depth, ')');
        const TResults nested = Compiled(deep);
        Program(deep, nested);
        if (depth > std::size_t(FORMULA_MAX_NESTING)) {
            if (kind == 1 || kind == 2)
                Check(!nested.Valid, "parentheses nested past the limit were compiled");
            Check(!TShreddingProgram::Compile(deep), "nesting past the limit made a batch program");
        }
    }
    return 0;
}
