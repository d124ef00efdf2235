#pragma once

#include <string>

#include "qxmaterial/platform/DbValue.h"

namespace qxm {

// The typed reads and writes of column values. Reads take what the column holds: a null
// column gives the not-set marker of the type (the empty text); writes store the marker as
// null, so that a not-set value never becomes a number in the database.
class ValueConversion {
public:
    // A double is truncated (the marker when out of range), a text read as a number in any
    // locale. A text that is not wholly a number, and a double that is not finite, read as
    // the marker: a stored "abc" is not a molecular weight of 0.
    static long toLong(const DbValue& value);
    static double toDouble(const DbValue& value);
    // A double as the shortest text that reads back as the same double.
    static std::wstring toText(const DbValue& value);

    static DbValue fromLong(long value);
    // NaN is stored as null, like the marker.
    static DbValue fromDouble(double value);
    // The empty text is stored as null.
    static DbValue fromText(const std::wstring& value);
};

}  // namespace qxm
