#include "stats/families/shredding_program.h"

#include "core/comb_lanes.h"
#include "core/formula.h"
#include "core/formula_functions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pelko {

namespace {

constexpr double kNaN = FORMULA_NAN;
constexpr int MAX_DEPTH = 24;

#if PELKO_COMB_LANES
PELKO_LANES_TARGET int FillColumnsFourAtATime(const TComb* Combs, int n,
                                              double (*columns)[TShreddingProgram::LANES]) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(Combs);
    // a byte b under the bits of 2^52 is the double 2^52 + b: less 2^52, exactly b
    const __m256i magic = _mm256_set1_epi64x(0x4330000000000000LL);
    const __m256d twoTo52 = _mm256_castsi256_pd(magic);
    int l = 0;
    for (; l + 5 <= n; l += 4) {
        ReadAhead(in + 6 * l);
        const __m256i four = lanes::LoadFour(in + 6 * l);
        for (int i = 0; i < LOTTO_COUNT; ++i) {
            const __m256i b =
                _mm256_and_si256(_mm256_srli_epi64(four, 8 * i), _mm256_set1_epi64x(0xFF));
            _mm256_storeu_pd(
                columns[i] + l,
                _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(b, magic)), twoTo52));
        }
    }
    return l;
}
#endif

// The first combinations of Combs[0..n) written into the columns as doubles, four at a time;
// returns how many (the rest, fewer than five, are left to the caller).
int FillColumns(const TComb* Combs, int n, double (*columns)[TShreddingProgram::LANES]) {
#if PELKO_COMB_LANES
    if (CombLanesAvailable()) return FillColumnsFourAtATime(Combs, n, columns);
#endif
    (void)Combs, (void)n, (void)columns;
    return 0;
}

#if PELKO_COMB_LANES
PELKO_LANES_TARGET int SumFourAtATime(const TComb* Combs, int n, unsigned numbers, double* r) {
    const auto* in = reinterpret_cast<const std::uint8_t*>(Combs);
    std::uint64_t bytes = 0; // 0xFF under the numbers summed
    for (int i = 0; i < LOTTO_COUNT; ++i)
        if (numbers >> i & 1) bytes |= std::uint64_t{0xFF} << 8 * i;
    const __m256i taken = _mm256_set1_epi64x(static_cast<long long>(bytes));
    const __m256i magic = _mm256_set1_epi64x(0x4330000000000000LL);
    const __m256d twoTo52 = _mm256_castsi256_pd(magic);
    int l = 0;
    for (; l + 5 <= n; l += 4) {
        ReadAhead(in + 6 * l);
        const __m256i sum = lanes::LaneSum(_mm256_and_si256(lanes::LoadFour(in + 6 * l), taken));
        _mm256_storeu_pd(r + l,
                         _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(sum, magic)), twoTo52));
    }
    return l;
}
#endif

// r[l] := the sum of the numbers of Combs[l] at the bits of `numbers`, for every lane (zeros
// past n).
void SumOfNumbers(const TComb* Combs, int n, unsigned numbers, double* r) {
    int l = 0;
#if PELKO_COMB_LANES
    if (CombLanesAvailable()) l = SumFourAtATime(Combs, n, numbers, r);
#endif
    for (; l < n; ++l) {
        int sum = 0;
        for (int i = 0; i < LOTTO_COUNT; ++i)
            if (numbers >> i & 1) sum += Combs[l].N[i];
        r[l] = sum;
    }
    for (; l < TShreddingProgram::LANES; ++l)
        r[l] = 0;
}

// The operations of TCompiledFormula, so that both evaluators agree to the last bit.
inline double Checked(double v) {
    return FormulaChecked(v);
}
constexpr int FUNCTION_COUNT = FORMULA_FUNCTION_COUNT;
constexpr const TFormulaFunction* FUNCTIONS = FORMULA_FUNCTIONS;

// FormulaResultDigits (which works in long double) computed in double where that cannot
// change the answer. With s = |value| * 10^Digits below 2^52 the double product is within
// half an ulp of the exact one, and the result only depends on which side of the
// forgiveness threshold (1e-12 of s) the distance to the next integer falls; a distance
// within 0.1 % of the threshold, or a larger s, goes to FormulaResultDigits itself.
template <int Digits>
constexpr std::uint64_t INT_POW10 = [] {
    std::uint64_t p = 1;
    for (int i = 0; i < Digits; ++i)
        p *= 10;
    return p;
}();
template <int Digits> constexpr double POW10 = static_cast<double>(INT_POW10<Digits>);

template <int Digits> int ShredConstant(double value) {
    const double s = std::fabs(value) * POW10<Digits>;
    if (!(s < 4.0e15)) // also NaN and infinity
        return FormulaResultDigits(value, Digits);
    // Signed conversion: one instruction, and s is far below 2^63.
    auto whole = static_cast<std::uint64_t>(static_cast<std::int64_t>(s));
    const double gap = 1.0 - (s - static_cast<double>(whole));
    const double threshold = 1e-12 * (s > 1.0 ? s : 1.0);
    if (gap < threshold * 0.999)
        ++whole;
    else if (!(gap > threshold * 1.001))
        return FormulaResultDigits(value, Digits);
    return static_cast<int>(whole % INT_POW10<Digits>);
}

// ShredConstant of four values: the digits (as doubles) of every value whose answer is sure,
// bit j of `sure` set for them; the others (out of range, not finite, or near the forgiveness
// threshold) are redone one by one by the caller. The same operations in the same order.
// The quotient by 10^Digits needs no correction: with x an integer below 2^52 - 10^Digits and
// the double nearest 1/10^Digits above it (so for 1 to 5 digits), floor(x * that) is exactly
// floor(x / 10^Digits); the remainder is then exact.
#if PELKO_COMB_LANES
struct TFourDigits {
    __m256d Digits;
    unsigned Sure;
};
PELKO_LANES_TARGET inline TFourDigits DigitsOfFour(__m256d value, __m256d power,
                                                   __m256d reciprocal) {
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFLL));
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d s = _mm256_mul_pd(_mm256_and_pd(value, magnitude), power);
    const __m256d inRange = _mm256_cmp_pd(s, _mm256_set1_pd(4.0e15), _CMP_LT_OQ);
    const __m256d scaled = _mm256_and_pd(s, inRange);
    const __m256d whole = _mm256_floor_pd(scaled);
    const __m256d gap = _mm256_sub_pd(one, _mm256_sub_pd(scaled, whole));
    const __m256d threshold = _mm256_mul_pd(_mm256_set1_pd(1e-12), _mm256_max_pd(scaled, one));
    const __m256d up =
        _mm256_cmp_pd(gap, _mm256_mul_pd(threshold, _mm256_set1_pd(0.999)), _CMP_LT_OQ);
    const __m256d far =
        _mm256_cmp_pd(gap, _mm256_mul_pd(threshold, _mm256_set1_pd(1.001)), _CMP_GT_OQ);
    const int sure = _mm256_movemask_pd(_mm256_and_pd(inRange, _mm256_or_pd(up, far)));
    const __m256d rounded = _mm256_add_pd(whole, _mm256_and_pd(up, one));
    const __m256d quotient = _mm256_floor_pd(_mm256_mul_pd(rounded, reciprocal));
    return {_mm256_sub_pd(rounded, _mm256_mul_pd(quotient, power)), static_cast<unsigned>(sure)};
}

// DigitsOfFour over the first Count rounded down to four (Count at most 64): the digits of the
// sure values in out, bit i of unsure set for the others. Returns how many values it took.
PELKO_LANES_TARGET int ShredFourAtATime(const double* values, int count, double pow10, int* out,
                                        std::uint64_t& unsure) {
    const __m256d power = _mm256_set1_pd(pow10);
    const __m256d reciprocal = _mm256_set1_pd(1.0 / pow10);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const TFourDigits four = DigitsOfFour(_mm256_loadu_pd(values + i), power, reciprocal);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvttpd_epi32(four.Digits));
        unsure |= static_cast<std::uint64_t>(four.Sure ^ 15) << i;
    }
    return i;
}

// Bit i of the result set when the digits of values[i] are selected, for the first Count
// rounded down to four; bit i of unsure set for the values the caller redoes one by one.
// Up to 128 values the selection is a bit table held in a register, above that a byte table.
template <int Digits>
PELKO_LANES_TARGET std::uint64_t
SelectedFourAtATime(const double* values, int count,
                    const TShreddingProgram::TDigitSelection& selection, std::uint64_t& unsure,
                    int& taken) {
    const __m256d power = _mm256_set1_pd(POW10<Digits>);
    const __m256d reciprocal = _mm256_set1_pd(1.0 / POW10<Digits>);
    // the digits below 2^52 plus 2^52 are the double's low bits
    const __m256d twoTo52 = _mm256_castsi256_pd(_mm256_set1_epi64x(0x4330000000000000LL));
    const __m256i bits = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(selection.Bits)));
    std::uint64_t selected = 0;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const TFourDigits four = DigitsOfFour(_mm256_loadu_pd(values + i), power, reciprocal);
        // digits of unsure lanes may be anything; their bits are redone
        const __m256i digits =
            _mm256_and_si256(_mm256_castpd_si256(_mm256_add_pd(four.Digits, twoTo52)),
                             _mm256_set1_epi64x(INT_POW10<Digits> <= 128 ? 127 : 0x1FFFF));
        unsigned lanes;
        if constexpr (INT_POW10<Digits> <= 128) {
            // byte v >> 3 of the table (in byte 0 of the lane), shifted right by v & 7
            const __m256i byte = _mm256_shuffle_epi8(bits, _mm256_srli_epi64(digits, 3));
            const __m256i bit = _mm256_and_si256(
                _mm256_srlv_epi64(byte, _mm256_and_si256(digits, _mm256_set1_epi64x(7))),
                _mm256_set1_epi64x(1));
            lanes = static_cast<unsigned>(_mm256_movemask_pd(
                _mm256_castsi256_pd(_mm256_cmpeq_epi64(bit, _mm256_set1_epi64x(1)))));
        } else {
            alignas(32) std::uint64_t value[4];
            _mm256_store_si256(reinterpret_cast<__m256i*>(value), digits);
            const std::uint8_t* table = selection.Bytes.data();
            const std::uint64_t last = INT_POW10<Digits> - 1;
            lanes = table[std::min(value[0], last)] | table[std::min(value[1], last)] << 1 |
                    table[std::min(value[2], last)] << 2 | table[std::min(value[3], last)] << 3;
        }
        selected |= static_cast<std::uint64_t>(lanes & four.Sure) << i;
        unsure |= static_cast<std::uint64_t>(four.Sure ^ 15) << i;
    }
    taken = i;
    return selected;
}
#endif

template <int Digits> void ShredAll(const double* values, int count, int* out) {
    constexpr int RUN = 64;
    for (int begin = 0; begin < count; begin += RUN) {
        const int n = std::min(RUN, count - begin);
        int done = 0;
        std::uint64_t unsure = 0; // bit i: value begin + i redone one by one
#if PELKO_COMB_LANES
        if (CombLanesAvailable())
            done = ShredFourAtATime(values + begin, n, POW10<Digits>, out + begin, unsure);
#endif
        for (int i = done; i < n; ++i)
            unsure |= std::uint64_t{1} << i;
        for (; unsure != 0; unsure &= unsure - 1) {
            const int i = std::countr_zero(unsure);
            out[begin + i] = ShredConstant<Digits>(values[begin + i]);
        }
    }
}

template <int Digits>
std::uint64_t SelectedAll(const double* values, int count,
                          const TShreddingProgram::TDigitSelection& selection) {
    std::uint64_t selected = 0;
    std::uint64_t unsure = 0; // bit i: value i redone one by one
    int done = 0;
#if PELKO_COMB_LANES
    if (CombLanesAvailable())
        selected = SelectedFourAtATime<Digits>(values, count, selection, unsure, done);
#endif
    for (int i = done; i < count; ++i)
        unsure |= std::uint64_t{1} << i;
    for (; unsure != 0; unsure &= unsure - 1) {
        const int i = std::countr_zero(unsure);
        selected |= std::uint64_t{selection.Has(ShredConstant<Digits>(values[i]))} << i;
    }
    return selected;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

// Recursive descent into postfix code:
//   expr  := term (('+' | '-') term)*
//   term  := unary (('*' | '/') unary)*
//   unary := ('-' | '+') unary | power          (a sign binds looser than ^: -2^2 = -4)
//   power := primary ('^' unary)?               (right-associative)
//   primary := number | variable | function '(' expr ')' | '(' expr ')'
class TShreddingProgram::TParser {
  public:
    TParser(std::string_view text, TShreddingProgram& program) : text_(text), program_(program) {}

    bool Parse() {
        if (!Expr()) return false;
        Skip();
        return at_ == text_.size() && depth_ == 1;
    }

  private:
    void Skip() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }
    bool Peek(char c) {
        Skip();
        return at_ < text_.size() && text_[at_] == c;
    }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at_;
        return true;
    }
    bool Emit(TOp op, std::uint8_t arg = 0, double value = 0) {
        program_.code_.push_back({op, arg, value});
        switch (op) {
        case TOp::PushN:
        case TOp::PushP:
        case TOp::PushT:
        case TOp::PushConst:
            ++depth_;
            break;
        case TOp::Add:
        case TOp::Sub:
        case TOp::Mul:
        case TOp::Div:
        case TOp::Pow:
            --depth_;
            break;
        default:
            break;
        }
        if (depth_ > program_.depth_) program_.depth_ = depth_;
        if (op == TOp::Add) MergeSumOfNumbers();
        return depth_ <= MAX_DEPTH;
    }

    // n1 + n2 + n3 as one instruction: the operands of an addition that are both numbers of
    // the combination or sums of them, without a common number, become one sum. Sums of
    // bytes are exact in double in any order, and never overflow, so the value is the same.
    void MergeSumOfNumbers() {
        std::vector<TInstr>& code = program_.code_;
        const std::size_t size = code.size();
        if (size < 3) return;
        const auto numbers = [](const TInstr& in) -> unsigned {
            if (in.Op == TOp::PushN) return 1u << in.Arg;
            return in.Op == TOp::SumN ? in.Arg : 0u;
        };
        const unsigned a = numbers(code[size - 3]), b = numbers(code[size - 2]);
        if (a == 0 || b == 0 || (a & b) != 0) return;
        code[size - 3] = {TOp::SumN, static_cast<std::uint8_t>(a | b)};
        code.resize(size - 2);
    }

    bool Expr() {
        if (!Term()) return false;
        for (;;) {
            if (Take('+')) {
                if (!Term() || !Emit(TOp::Add)) return false;
            } else if (Take('-')) {
                if (!Term() || !Emit(TOp::Sub)) return false;
            } else {
                return true;
            }
        }
    }
    bool Term() {
        if (!Unary()) return false;
        for (;;) {
            if (Take('*')) {
                if (!Unary() || !Emit(TOp::Mul)) return false;
            } else if (Take('/')) {
                if (!Unary() || !Emit(TOp::Div)) return false;
            } else {
                return true;
            }
        }
    }
    // Every way down the grammar that can repeat (a sign, a power, parentheses, a function)
    // passes here; past FORMULA_MAX_NESTING levels the text is refused instead of running
    // the parser out of stack.
    class TDeeper {
      public:
        explicit TDeeper(int& nesting) : nesting_(nesting) { ++nesting_; }
        ~TDeeper() { --nesting_; }
        bool TooDeep() const { return nesting_ > FORMULA_MAX_NESTING; }

      private:
        int& nesting_;
    };

    bool Unary() {
        const TDeeper deeper(nesting_);
        if (deeper.TooDeep()) return false;
        if (Take('-')) return Unary() && Emit(TOp::Neg);
        if (Take('+')) return Unary();
        return Power();
    }
    bool Power() {
        if (!Primary()) return false;
        if (Take('^')) return Unary() && Emit(TOp::Pow);
        return true;
    }
    bool Primary() {
        Skip();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '(') {
            ++at_;
            return Expr() && Take(')');
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return Number();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Name();
        return false;
    }
    bool Number() {
        double value = 0;
        const char* begin = text_.data() + at_;
        const auto [end, ec] =
            std::from_chars(begin, text_.data() + text_.size(), value, std::chars_format::general);
        if (ec != std::errc()) return false;
        at_ += static_cast<std::size_t>(end - begin);
        // "1e" or "2x": a letter glued to a number is not this grammar.
        if (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                   text_[at_] == '_' || text_[at_] == '.'))
            return false;
        return Emit(TOp::PushConst, 0, value);
    }
    bool Name() {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        const std::string name = Lower(text_.substr(start, at_ - start));
        if (name.size() == 2 && name[1] >= '1' && name[1] <= '6') {
            const auto index = static_cast<std::uint8_t>(name[1] - '1');
            if (name[0] == 'n') return Emit(TOp::PushN, index);
            if (name[0] == 'p') return Emit(TOp::PushP, index);
            if (name[0] == 't') return Emit(TOp::PushT, index);
        }
        for (int f = 0; f < FUNCTION_COUNT; ++f)
            if (name == FUNCTIONS[f].Name)
                return Take('(') && Expr() && Take(')') &&
                       Emit(TOp::Func, static_cast<std::uint8_t>(f));
        return false;
    }

    std::string_view text_;
    TShreddingProgram& program_;
    std::size_t at_ = 0;
    int depth_ = 0;
    int nesting_ = 0;
};

std::optional<TShreddingProgram> TShreddingProgram::Compile(std::string_view formula) {
    TShreddingProgram program;
    TParser parser(formula, program);
    if (!parser.Parse()) return std::nullopt;
    program.readsColumns_ = std::any_of(program.code_.begin(), program.code_.end(),
                                        [](const TInstr& in) { return in.Op == TOp::PushN; });
    return program;
}

// On x86-64 with GCC a second copy for AVX2 processors is chosen at load time: four doubles
// per operation instead of two, the same IEEE arithmetic (no fused multiply-add). Clang (14)
// leaves the dispatching symbol of a cloned member function undefined, so its builds (the
// fuzz build) keep the one default copy.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void TShreddingProgram::Eval(const TComb* Combs, int Count, const double p[6], const double t[6],
                             double* out) const {
    static constexpr auto BYTE_VALUES = [] {
        std::array<double, 256> values{};
        for (int b = 0; b < 256; ++b)
            values[static_cast<std::size_t>(b)] = b;
        return values;
    }();
    // Every loop runs over all LANES (a fixed count the compiler vectorizes); lanes past
    // Count hold zeros and their results are dropped.
    constexpr int L = LANES;
    const int n = Count < 0 ? 0 : Count > LANES ? LANES : Count;
    // The six numbers as doubles, one column per position.
    alignas(32) double columns[LOTTO_COUNT][LANES];
    if (readsColumns_) {
        const int filled = FillColumns(Combs, n, columns);
        for (int l = filled; l < n; ++l) {
            const std::uint8_t* nums = Combs[l].N;
            for (int i = 0; i < LOTTO_COUNT; ++i)
                columns[i][l] = BYTE_VALUES[nums[i]];
        }
        for (int i = 0; i < LOTTO_COUNT; ++i)
            for (int l = n; l < L; ++l)
                columns[i][l] = 0;
    }
    // Stack entry k points at a column or at one of its own two scratch rows; an operation
    // writes the row its operand does not use, so results never overlap their operands.
    alignas(16) double scratch[MAX_DEPTH][2][LANES];
    const double* stack[MAX_DEPTH];
    int row[MAX_DEPTH] = {};
    int sp = 0;
    auto target = [&](int k) {
        row[k] ^= 1;
        return scratch[k][row[k]];
    };
    for (const TInstr& in : code_) {
        switch (in.Op) {
        case TOp::PushN:
            stack[sp++] = columns[in.Arg];
            break;
        case TOp::SumN: {
            double* r = target(sp);
            SumOfNumbers(Combs, n, in.Arg, r);
            stack[sp++] = r;
            break;
        }
        case TOp::PushP:
        case TOp::PushT:
        case TOp::PushConst: {
            const double v = in.Op == TOp::PushP   ? p[in.Arg]
                             : in.Op == TOp::PushT ? t[in.Arg]
                                                   : in.Value;
            double* r = target(sp);
#pragma GCC ivdep
            for (int l = 0; l < L; ++l)
                r[l] = v;
            stack[sp++] = r;
            break;
        }
        case TOp::Neg: {
            const double* a = stack[sp - 1];
            double* r = target(sp - 1);
#pragma GCC ivdep
            for (int l = 0; l < L; ++l)
                r[l] = -a[l];
            stack[sp - 1] = r;
            break;
        }
        case TOp::Func: {
            const double* a = stack[sp - 1];
            double* r = target(sp - 1);
            double (*fn)(double) = FUNCTIONS[in.Arg].Fn;
#pragma GCC ivdep
            for (int l = 0; l < L; ++l)
                r[l] = fn(a[l]);
            stack[sp - 1] = r;
            break;
        }
        default: {
            const double* a = stack[sp - 2];
            const double* b = stack[sp - 1];
            double* r = target(sp - 2);
            switch (in.Op) {
            case TOp::Add:
#pragma GCC ivdep
                for (int l = 0; l < L; ++l)
                    r[l] = Checked(a[l] + b[l]);
                break;
            case TOp::Sub:
#pragma GCC ivdep
                for (int l = 0; l < L; ++l)
                    r[l] = Checked(a[l] - b[l]);
                break;
            case TOp::Mul:
#pragma GCC ivdep
                for (int l = 0; l < L; ++l)
                    r[l] = Checked(a[l] * b[l]);
                break;
            case TOp::Div:
#pragma GCC ivdep
                for (int l = 0; l < L; ++l) {
                    const double q = a[l] / b[l];
                    r[l] = (b[l] != 0.0) & (std::fabs(q) <= std::numeric_limits<double>::max())
                               ? q
                               : kNaN;
                }
                break;
            default: // Pow
#pragma GCC ivdep
                for (int l = 0; l < L; ++l)
                    r[l] =
                        std::isnan(a[l]) || std::isnan(b[l]) ? kNaN : Checked(std::pow(a[l], b[l]));
                break;
            }
            --sp;
            stack[sp - 1] = r;
            break;
        }
        }
    }
    for (int l = 0; l < n; ++l)
        out[l] = stack[0][l];
}

void TShreddingProgram::ShredDigits(const double* values, int count, int digits, int* out) {
    switch (digits) {
    case 1:
        return ShredAll<1>(values, count, out);
    case 2:
        return ShredAll<2>(values, count, out);
    case 3:
        return ShredAll<3>(values, count, out);
    case 4:
        return ShredAll<4>(values, count, out);
    case 5:
        return ShredAll<5>(values, count, out);
    default:
        for (int i = 0; i < count; ++i)
            out[i] = FormulaResultDigits(values[i], digits);
    }
}

void TShreddingProgram::TDigitSelection::Set(int digits, std::vector<std::uint8_t> bytes) {
    Digits = digits;
    Bytes = std::move(bytes);
    std::fill(std::begin(Bits), std::end(Bits), std::uint8_t{0});
    for (std::size_t v = 0; v < Bytes.size() && v < 128; ++v)
        Bits[v >> 3] = static_cast<std::uint8_t>(Bits[v >> 3] | (Bytes[v] & 1u) << (v & 7));
}

std::uint64_t TShreddingProgram::SelectedDigits(const double* values, int count,
                                                const TDigitSelection& selection) {
    count = std::clamp(count, 0, LANES);
    switch (selection.Digits) {
    case 1:
        return SelectedAll<1>(values, count, selection);
    case 2:
        return SelectedAll<2>(values, count, selection);
    case 3:
        return SelectedAll<3>(values, count, selection);
    case 4:
        return SelectedAll<4>(values, count, selection);
    case 5:
        return SelectedAll<5>(values, count, selection);
    default: {
        std::uint64_t selected = 0;
        for (int i = 0; i < count; ++i)
            selected |=
                std::uint64_t{selection.Has(FormulaResultDigits(values[i], selection.Digits))} << i;
        return selected;
    }
    }
}

std::vector<unsigned> TShreddingProgram::NumberSums() const {
    std::vector<unsigned> sums;
    for (const TInstr& in : code_) {
        const unsigned numbers = in.Op == TOp::PushN  ? 1u << in.Arg
                                 : in.Op == TOp::SumN ? in.Arg
                                                      : 0u;
        if (numbers == 0 || std::find(sums.begin(), sums.end(), numbers) != sums.end()) continue;
        for (unsigned other : sums)
            if ((other & numbers) != 0) return {};
        sums.push_back(numbers);
    }
    if (sums.size() > 2) return {};
    return sums;
}

double TShreddingProgram::EvalOne(const TComb& Comb, const double p[6], const double t[6]) const {
    // The same operations as Eval for a single lane.
    double stack[MAX_DEPTH];
    int sp = 0;
    for (const TInstr& in : code_) {
        switch (in.Op) {
        case TOp::PushN:
            stack[sp++] = Comb.N[in.Arg];
            break;
        case TOp::SumN: {
            int sum = 0;
            for (int i = 0; i < LOTTO_COUNT; ++i)
                if (in.Arg >> i & 1) sum += Comb.N[i];
            stack[sp++] = sum;
            break;
        }
        case TOp::PushP:
            stack[sp++] = p[in.Arg];
            break;
        case TOp::PushT:
            stack[sp++] = t[in.Arg];
            break;
        case TOp::PushConst:
            stack[sp++] = in.Value;
            break;
        case TOp::Neg:
            stack[sp - 1] = -stack[sp - 1];
            break;
        case TOp::Func:
            stack[sp - 1] = FUNCTIONS[in.Arg].Fn(stack[sp - 1]);
            break;
        default: {
            const double a = stack[sp - 2], b = stack[sp - 1];
            double r;
            switch (in.Op) {
            case TOp::Add:
                r = FormulaAdd(a, b);
                break;
            case TOp::Sub:
                r = FormulaSub(a, b);
                break;
            case TOp::Mul:
                r = FormulaMul(a, b);
                break;
            case TOp::Div:
                r = FormulaDiv(a, b);
                break;
            default: // Pow
                r = FormulaPow(a, b);
                break;
            }
            stack[--sp - 1] = r;
            break;
        }
        }
    }
    return stack[0];
}

} // namespace pelko
