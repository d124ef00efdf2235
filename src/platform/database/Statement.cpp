#include "Statement.h"

#include "ValueConversion.h"

namespace qxm {

bool Statement::columnIsNull(int index) const {
    return isNull(column(index));
}

long Statement::columnLong(int index) const {
    return ValueConversion::toLong(column(index));
}

double Statement::columnDouble(int index) const {
    return ValueConversion::toDouble(column(index));
}

std::wstring Statement::columnText(int index) const {
    return ValueConversion::toText(column(index));
}

}  // namespace qxm
