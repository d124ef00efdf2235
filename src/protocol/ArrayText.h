#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text form in which arrays cross the property-server interface, both ways: a single
// space, then "$" before each value. Doubles are written as "%g" writes them (six
// significant digits) and integers as "%d", always with a decimal point, whatever the
// locale. The bridge and the server share this one reading and writing.
namespace qxm {

std::wstring doubleArrayText(const double* values, int n);
std::wstring intArrayText(const int* values, int n);
std::wstring nameArrayText(const std::vector<std::wstring>& names);

// Splits array text into its tokens: surrounding white space and leading "$" characters are
// dropped; a token keeps any white space inside it.
std::vector<std::wstring> splitArrayText(std::wstring_view text);

// The number at the start of a token, as the standard text-to-number conversions read it:
// leading white space skipped, reading stops at the first character that cannot belong to
// the number, and a token without a number gives 0.
double tokenToDouble(std::wstring_view token);
int tokenToInt(std::wstring_view token);

// values[i] from the i-th token for i < n; values without a token keep what they held.
void readDoubles(std::wstring_view text, double* values, int n);
void readInts(std::wstring_view text, int* values, int n);

}  // namespace qxm
