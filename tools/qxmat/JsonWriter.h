#pragma once

#include <string>

#include "OutputRecord.h"

namespace qxmat {

// The record as a JSON object, indented, ending in a newline. A value without a unit is a
// plain JSON value; a value with a unit is an object {"value": ..., "unit": ...}, with
// "user" (the value in the unit a user reads, the same kind of object) and "source" where
// the record has them. Numbers are JSON numbers in their shortest exact text; a value not set
// and a number that is not finite are null. Sections are objects and lists arrays of objects.
std::string jsonOf(const Record& record);

}  // namespace qxmat
