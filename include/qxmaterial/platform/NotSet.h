#pragma once

// The "not set" markers of the whole library. A member, a parameter or a column value at
// its marker has no value: reading a null database column gives the marker of its type,
// writing the marker stores null, and conversions pass the double marker through.
namespace qxm {

inline constexpr double kNotSet = 1e35;
inline constexpr long kNotSetInt = -999999999;  // 32-bit integers and identifiers
inline constexpr short kNotSetShort = 13825;    // 16-bit integers: the low 16 bits of kNotSetInt
inline constexpr const wchar_t* kNotSetText = L"";  // texts: the empty string

// Earlier names of the same markers, kept so that code written against them still builds.
[[deprecated("use qxm::kNotSet")]] inline constexpr double kNullDouble = kNotSet;
[[deprecated("use qxm::kNotSetInt")]] inline constexpr long kNullLong = kNotSetInt;

inline constexpr bool isNotSet(double value) {
    return value == kNotSet;
}
inline constexpr bool isNotSet(long value) {
    return value == kNotSetInt;
}

}  // namespace qxm
