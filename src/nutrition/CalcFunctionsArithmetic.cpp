// Coded values: the decoded form, the four operations with their result-code
// tables, percentages, comparisons, flag merging and whole-vector helpers.

#include "nutrition/CalcFunctions.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/WER.h"

#include <array>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace CalcFunctions {

namespace {

constexpr int32_t A = kAmountCode;
constexpr int32_t B = kBoundCode;
constexpr int kCodes = 33;  // codes 0 to 32

// Result code by (left operand's code, right operand's code).
struct CodeTable {
    std::array<std::array<int8_t, kCodes>, kCodes> cell{};

    constexpr int32_t operator()(int32_t i, int32_t j) const { return cell[i][j]; }
};

// Every cell starts as B: a combination nobody listed gives the lower bound
// of the combined magnitude (unknown when that is 0).
constexpr CodeTable EmptyTable()
{
    CodeTable t;
    for (auto& row : t.cell)
        row.fill(static_cast<int8_t>(B));
    return t;
}

constexpr void SetCode(CodeTable& table, bool symmetric, int32_t i, int32_t j, int32_t code)
{
    table.cell[i][j] = static_cast<int8_t>(code);
    if (symmetric)
        table.cell[j][i] = static_cast<int8_t>(code);
}

// Rows and columns below name word codes by their magnitude (1 is Yes).
// Presence family (1 Yes, 2 No, 4 Trace, 8 Maybe, 9 SF, 10 SL, 13 NA): any
// Yes wins, No is neutral. Suitability family (11 Yes, 12 No): any No wins.
constexpr CodeTable BuildAddTable()
{
    CodeTable t = EmptyTable();
    for (int32_t c : {1, 2, 4, A, 8, 9, 10, 13, B})
        SetCode(t, true, 1, c, 1);
    for (int32_t c : {2, 4, A, 8, 9, 10})
        SetCode(t, true, 2, c, c == 2 ? 2 : c);
    SetCode(t, true, 2, 13, 2);
    SetCode(t, true, 4, A, A);
    SetCode(t, true, A, A, A);
    SetCode(t, true, 8, 8, 8);
    SetCode(t, true, 8, 10, 8);
    SetCode(t, true, 9, 9, 9);
    SetCode(t, true, 9, 10, 10);
    SetCode(t, true, 10, 10, 10);
    SetCode(t, true, 11, 11, 11);
    SetCode(t, true, 11, 12, 12);
    SetCode(t, true, 12, 12, 12);
    SetCode(t, true, 12, B, 12);
    SetCode(t, true, 13, 13, 13);
    return t;
}

// Only a difference of two amounts is an amount.
constexpr CodeTable BuildSubtractTable()
{
    CodeTable t = EmptyTable();
    SetCode(t, false, A, A, A);
    return t;
}

// An amount keeps a word as it is (Yes x 100 is Yes); Trace and NA times an
// amount are the amount 0.
constexpr CodeTable BuildMultiplyTable()
{
    CodeTable t = EmptyTable();
    SetCode(t, true, A, A, A);
    for (int32_t c : {1, 2, 8, 9, 10, 11, 12})
        SetCode(t, true, A, c, c);
    SetCode(t, true, A, 4, A);
    SetCode(t, true, A, 13, A);
    return t;
}

// Only an amount divisor gives anything but B.
constexpr CodeTable BuildDivideTable()
{
    CodeTable t = EmptyTable();
    SetCode(t, false, A, A, A);
    for (int32_t c : {1, 2, 8, 9, 10, 11, 12})
        SetCode(t, false, c, A, c);
    SetCode(t, false, 4, A, A);
    SetCode(t, false, 13, A, A);
    return t;
}

// Built at compile time: the tables are fixed, so every operation reads them
// by direct index with no "built yet" test on the way.
constexpr CodeTable kAddTable = BuildAddTable();
constexpr CodeTable kSubtractTable = BuildSubtractTable();
constexpr CodeTable kMultiplyTable = BuildMultiplyTable();
constexpr CodeTable kDivideTable = BuildDivideTable();

// The add and multiply tables as the vector kernels read them: one 32-bit
// code per cell, row by row, so that a lane's cell is read by its index.
using LaneCodeTable = std::array<int32_t, kCodes * kCodes>;

constexpr LaneCodeTable LaneCodes(const CodeTable& table)
{
    LaneCodeTable codes{};
    for (int32_t i = 0; i < kCodes; ++i)
        for (int32_t j = 0; j < kCodes; ++j)
            codes[static_cast<size_t>(i * kCodes + j)] = table(i, j);
    return codes;
}

constexpr LaneCodeTable kMultiplyCodes = LaneCodes(kMultiplyTable);

// The add table as the sum kernels read it: each cell's code as Encode
// writes it for magnitude 0 (a word code as its value, A as -7, B as -32),
// so that a flag's sum is the cell itself and a lane of any other kind
// finds its code by comparing.
using LaneValueTable = std::array<float, kCodes * kCodes>;

constexpr LaneValueTable LaneCodeValues(const CodeTable& table)
{
    LaneValueTable values{};
    for (int32_t i = 0; i < kCodes; ++i)
        for (int32_t j = 0; j < kCodes; ++j)
            values[static_cast<size_t>(i * kCodes + j)] = static_cast<float>(-table(i, j));
    return values;
}

constexpr LaneValueTable kAddCodeValues = LaneCodeValues(kAddTable);

// The codes c (1 to 32) for which the add table keeps the word code, as
// bit c - 1: the sum kernels test a whole group of settled flags at once.
constexpr uint32_t KeptCodes(const CodeTable& table, int32_t code)
{
    uint32_t bits = 0;
    for (int32_t c = 1; c <= B; ++c) {
        if (table(code, c) == code)
            bits |= 1u << (c - 1);
    }
    return bits;
}

constexpr uint32_t kYesKeeps = KeptCodes(kAddTable, 1);
constexpr uint32_t kNoKeeps = KeptCodes(kAddTable, 2);

static_assert(kAddTable(B, 12) == 12 && kAddTable(12, B) == 12);
static_assert(kAddTable(2, A) == A && kAddTable(4, 4) == B);
static_assert(kAddCodeValues[A * kCodes + A] == -7.0f && kAddCodeValues[1 * kCodes + B] == Code::Yes);
static_assert(kMultiplyTable(1, A) == 1 && kMultiplyTable(1, 1) == B);
static_assert(kDivideTable(1, A) == 1 && kDivideTable(A, 1) == B);

inline void Decode(float v, float& magnitude, int32_t& code)
{
    if (v >= 0.0f) {
        magnitude = v;
        code = A;
    } else if (v > kUnknown) {
        magnitude = 0.0f;
        // Adding and removing 2^23 leaves -v rounded half to even (0 < -v <
        // 32): the platform's rounding without a library call per value.
        constexpr float kRoundingShift = 8388608.0f;
        const float shifted = -v + kRoundingShift;
        code = static_cast<int32_t>(shifted - kRoundingShift);
    } else {
        magnitude = -v - 32.0f;
        code = B;
    }
}

inline float Encode(float magnitude, int32_t code)
{
    if (code == A)
        return magnitude;
    if (code == B)
        return -magnitude - 32.0f;
    return static_cast<float>(-code);
}

inline bool IsFiniteResult(float r) { return r <= FLT_MAX && r >= -FLT_MAX; }

}  // namespace

float LowerBoundMagnitude(float v)
{
    if (!(v <= kUnknown))
        WER::Assert(false, QStringLiteral("CF6565615652"));
    return -v - 32.0f;
}

void DecodeValue(float v, float& magnitude, int32_t& code)
{
    Decode(v, magnitude, code);
}

void EncodeValue(float& result, float magnitude, int32_t code)
{
    result = Encode(magnitude, code);
}

namespace detail {

// Called for every pair that is not two amounts. Its own start on a cache
// line: placed wherever the code before it ends, its speed changed by a
// tenth with edits elsewhere in this file.
[[gnu::aligned(64)]] float AddCoded(float a, float b)
{
    // Unknown added to unknown or to a lower bound changes nothing.
    if (a == kUnknown && b <= kUnknown)
        return b;
    if (b == kUnknown && a <= kUnknown)
        return a;
    float ma, mb;
    int32_t ca, cb;
    Decode(a, ma, ca);
    Decode(b, mb, cb);
    const float m = ma + mb;
    if (!IsFiniteResult(m))
        return kUnknown;
    return Encode(m, kAddTable(ca, cb));
}

float MultiplyCoded(float a, float b)
{
    float ma, mb;
    int32_t ca, cb;
    Decode(a, ma, ca);
    Decode(b, mb, cb);
    const float m = ma * mb;
    if (!IsFiniteResult(m))
        return kUnknown;
    int32_t code = kMultiplyTable(ca, cb);
    // Nothing times an exact 0 is still nothing: 0 x unknown is 0.
    if ((a == 0.0f || b == 0.0f) && code == B)
        code = A;
    return Encode(m, code);
}

float DivideCoded(float a, float b)
{
    float ma, mb;
    int32_t ca, cb;
    Decode(a, ma, ca);
    Decode(b, mb, cb);
    float q = 0.0f;
    if (cb != B) {
        // A word-code divisor has magnitude 0: the division fails, as meant.
        if (mb == 0.0f)
            return kUnknown;
        q = ma / mb;
        if (!IsFiniteResult(q))
            return kUnknown;
    }
    return Encode(q, kDivideTable(ca, cb));
}

}  // namespace detail

namespace {

// AddVectors goes through the compiler's portable vector types: four lanes
// (SSE on x86-64, NEON on ARM) everywhere, and eight (AVX2) on processors
// that have them, chosen when the program runs.
namespace lanes4 {
using Vec = float __attribute__((vector_size(16)));
using Mask = int32_t __attribute__((vector_size(16)));
constexpr size_t kLanes = 4;
#if defined(__x86_64__) && defined(__GNUC__)
#define KV_LANE_SIGN_BITS __builtin_ia32_movmskps
#endif
#include "nutrition/CalcFunctionsAddKernel.inc"
#undef KV_LANE_SIGN_BITS
}  // namespace lanes4

#if defined(__x86_64__) && defined(__GNUC__)
#define KV_HAVE_AVX2_KERNEL 1
// Clang (the fuzzing build's compiler) names the same switch otherwise.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace lanes8 {
using Vec = float __attribute__((vector_size(32)));
using Mask = int32_t __attribute__((vector_size(32)));
constexpr size_t kLanes = 8;
#define KV_LANE_SIGN_BITS __builtin_ia32_movmskps256
#define KV_LANE_BLEND __builtin_ia32_blendvps256
#define KV_LANE_GATHER(table, index) \
    reinterpret_cast<Mask>(_mm256_i32gather_epi32(table, reinterpret_cast<__m256i>(index), 4))
#define KV_LANE_GATHER_FLOAT(table, index) _mm256_i32gather_ps(table, reinterpret_cast<__m256i>(index), 4)
#define KV_LANE_ROUND(v) reinterpret_cast<Mask>(_mm256_cvtps_epi32(v))
#define KV_LANE_MASK_LOAD(p, mask) _mm256_maskload_ps(p, reinterpret_cast<__m256i>(mask))
#define KV_LANE_MASK_STORE(p, mask, v) _mm256_maskstore_ps(p, reinterpret_cast<__m256i>(mask), v)
#define KV_LANE_SHIFT_LEFT(v, count) \
    reinterpret_cast<Mask>(_mm256_sllv_epi32(reinterpret_cast<__m256i>(v), reinterpret_cast<__m256i>(count)))
#include "nutrition/CalcFunctionsAddKernel.inc"
#undef KV_LANE_SHIFT_LEFT
#undef KV_LANE_MASK_STORE
#undef KV_LANE_MASK_LOAD
#undef KV_LANE_ROUND
#undef KV_LANE_GATHER_FLOAT
#undef KV_LANE_GATHER
#undef KV_LANE_BLEND
#undef KV_LANE_SIGN_BITS
}  // namespace lanes8
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool HasAVX2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

[[noreturn]] void RaiseVectorTooShort(qsizetype needed, qsizetype size)
{
    throw KvError(ErrNo::SubscriptOutOfRange, QStringLiteral("CalcFunctions"),
                  QStringLiteral("Subscript out of range: a value vector of %1 elements where %2 are needed.")
                      .arg(size)
                      .arg(needed));
}

// Inline, the raising kept out of the way: the whole-vector operations are
// called once per composition summed.
inline void RequireSourceLength(Values dst, ConstValues src)
{
    if (src.size() < dst.size()) [[unlikely]]
        RaiseVectorTooShort(static_cast<qsizetype>(dst.size()), static_cast<qsizetype>(src.size()));
}

}  // namespace

namespace detail {

void AddVectorsFourLanes(Values dst, ConstValues src)
{
    RequireSourceLength(dst, src);
    lanes4::AddGroups(dst.data(), src.data(), dst.size());
}

void MultiplyVectorFourLanes(Values dst, ConstValues src, float factor)
{
    RequireSourceLength(dst, src);
    const size_t whole = dst.size() - dst.size() % lanes4::kLanes;
    lanes4::MultiplyGroups(dst.data(), src.data(), factor, whole);
    for (size_t i = whole; i < dst.size(); ++i)
        dst[i] = MultiplyValues(src[i], factor);
}

}  // namespace detail

void AddVectors(Values dst, ConstValues src)
{
#ifdef KV_HAVE_AVX2_KERNEL
    if (HasAVX2()) {
        RequireSourceLength(dst, src);
        lanes8::AddGroups(dst.data(), src.data(), dst.size());
        return;
    }
#endif
    detail::AddVectorsFourLanes(dst, src);
}

void MultiplyVector(Values dst, ConstValues src, float factor)
{
#ifdef KV_HAVE_AVX2_KERNEL
    if (HasAVX2()) {
        RequireSourceLength(dst, src);
        const size_t whole = dst.size() - dst.size() % lanes8::kLanes;
        lanes8::MultiplyGroups(dst.data(), src.data(), factor, whole);
        for (size_t i = whole; i < dst.size(); ++i)
            dst[i] = MultiplyValues(src[i], factor);
        return;
    }
#endif
    detail::MultiplyVectorFourLanes(dst, src, factor);
}

void ScaleVector(Values dst, ConstValues src, float factor)
{
    if (factor != 1.0f) {
        MultiplyVector(dst, src, factor);
        return;
    }
    RequireSourceLength(dst, src);
    if (dst.data() != src.data())
        std::copy(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(dst.size()), dst.begin());
}

float SubtractValues(float a, float b)
{
    DebugMod::Proc trace(4101001);
    if (a >= 0.0f && b >= 0.0f) {
        const float d = a - b;
        return d < 0.0f ? kUnknown : d;
    }
    float ma, mb;
    int32_t ca, cb;
    Decode(a, ma, ca);
    Decode(b, mb, cb);
    const float d = ma - mb;
    if (!IsFiniteResult(d) || d < 0.0f)
        return kUnknown;
    return Encode(d, kSubtractTable(ca, cb));
}

float MultiplyByFactors(float v, float f1, float f2, float f3, float f4)
{
    DebugMod::Proc trace(4101002);
    float r = MultiplyValues(v, f1);
    for (float f : {f2, f3, f4}) {
        if (f != 1.0f)
            r = MultiplyValues(r, f);
    }
    return r;
}

float PercentOf(float a, float b)
{
    DebugMod::Proc trace(4101003);
    if (b < 0.0f)
        return kUnknown;
    if (a >= 0.0f) {
        if (b == 0.0f)
            return kUnknown;
        const float p = a / b * 100.0f;
        return IsFiniteResult(p) ? p : kUnknown;
    }
    if (a <= kUnknown) {
        if (b == 0.0f)
            return kUnknown;
        const float p = (-a - 32.0f) / b * 100.0f;
        return IsFiniteResult(p) ? ToLowerBound(p) : kUnknown;
    }
    return kUnknown;  // a word code has no percentage
}

bool IsLess(float a, float b)
{
    DebugMod::Proc trace(4101004);
    return ComparableValue(a) < ComparableValue(b);
}

bool IsGreater(float a, float b)
{
    DebugMod::Proc trace(4101005);
    return ComparableValue(a) > ComparableValue(b);
}

bool IsGreaterOrEqual(float a, float b)
{
    DebugMod::Proc trace(4101006);
    return ComparableValue(a) >= ComparableValue(b);
}

float MergeFlagValues(float a, float b)
{
    DebugMod::Proc trace(4101007);
    if (a == b)
        return a;
    if (b == Code::Yes)
        return Code::Yes;
    if (a == Code::Yes)
        return kUnknown;
    if (a == Code::Maybe || a == Code::No || a == Code::NotSuitable || a == Code::Suitable)
        return b;
    return kUnknown;
}

void AssertValidCode(float v, const QString& context)
{
    DebugMod::Proc trace(4101008);
    const auto fail = [&] {
        WER::FatalError(context + QStringLiteral(" [") + detail::GeneralNumberText(v) + QStringLiteral("]"),
                        true);
    };
    if (v >= 0.0f || v < kUnknown) {
        fail();
        return;
    }
    const float c = static_cast<float>(Rounding::RoundHalfEven(v));
    if (v != c)
        WER::Assert(false, QStringLiteral("CF87382783"));
    for (float valid : {kUnknown, Code::NA, Code::NotSuitable, Code::Suitable, Code::SL, Code::SF,
                        Code::Maybe, Code::Trace, Code::No, Code::Yes}) {
        if (c == valid)
            return;
    }
    fail();
}

void SetAllUnknown(Values values)
{
    DebugMod::Proc trace(4101009);
    constexpr size_t kStored = 300;
    if (values.size() < kStored)
        RaiseVectorTooShort(kStored, static_cast<qsizetype>(values.size()));
    std::fill(values.begin(), values.begin() + kStored, kUnknown);
}

void CopyValues(Values dst, ConstValues src)
{
    DebugMod::Proc trace(4101010);
    RequireSourceLength(dst, src);
    std::copy(src.begin(), src.begin() + static_cast<std::ptrdiff_t>(dst.size()), dst.begin());
}

void SetValue(Values values, int32_t id, float v)
{
    DebugMod::Proc trace(4101011);
    if (id < 0 || static_cast<size_t>(id) >= values.size())
        RaiseVectorTooShort(static_cast<qsizetype>(id) + 1, static_cast<qsizetype>(values.size()));
    values[static_cast<size_t>(id)] = v;
}

}  // namespace CalcFunctions
