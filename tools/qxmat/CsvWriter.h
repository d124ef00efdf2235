#pragma once

#include <string>
#include <string_view>

#include "OutputRecord.h"

namespace qxmat {

// The record as CSV: one header row, then the values, each line ending in LF. A column is
// named after its value, with the unit in parentheses ("density (kmol/m3)"); the same value
// in the unit a user reads has a column of its own, and its source a column "... source".
// With rowsList, the items of that list of the record are the rows, one each (a column whose
// unit changes from row to row keeps the unit in a column "... unit" beside it; no rows make an
// empty output); without it the record is one row, and each item of its lists gives columns named
// after the item
// ("Water mole fraction"). A value not set is an empty field; a field holding a comma, a
// quote or a line break is quoted.
std::string csvOf(const Record& record, std::string_view rowsList = {});

}  // namespace qxmat
