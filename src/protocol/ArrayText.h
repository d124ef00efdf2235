#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text form in which arrays cross the property-server interface, both ways: a single
// space, then "$" before each value. Doubles are written as "%g" writes them (six
// significant digits) and integers as "%d", always with a decimal point, whatever the
// locale. The bridge and the server share this one reading and writing.
//
// Each function has a wide form, the interface's, and a UTF-8 form, the messages': the
// UTF-8 text of an array reads as exactly what its wide text reads as, so that a peer may
// keep arrays in the bytes it sends and receives and never widen them.
namespace qxm {

std::wstring doubleArrayText(const double* values, int n);
std::wstring intArrayText(const int* values, int n);
std::wstring nameArrayText(std::span<const std::wstring> names);
// The same text appended to out, in UTF-8 (the numbers' text is ASCII).
void appendDoubleArrayText(std::string& out, const double* values, int n);
void appendIntArrayText(std::string& out, const int* values, int n);

// Splits array text into its tokens: surrounding white space and leading "$" characters are
// dropped; a token keeps any white space inside it.
std::vector<std::wstring> splitArrayText(std::wstring_view text);
std::vector<std::string> splitArrayText(std::string_view text);

// The number at the start of a token, as the standard text-to-number conversions read it:
// leading white space skipped, reading stops at the first character that cannot belong to
// the number, and a token without a number gives 0.
double tokenToDouble(std::wstring_view token);
int tokenToInt(std::wstring_view token);

// values[i] from the i-th token for i < n; values without a token keep what they held.
void readDoubles(std::wstring_view text, double* values, int n);
void readInts(std::wstring_view text, int* values, int n);
void readDoubles(std::string_view text, double* values, int n);
void readInts(std::string_view text, int* values, int n);

}  // namespace qxm
