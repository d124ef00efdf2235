/*
 * Default column getters for any engine: each reads the whole value through the virtual column()
 * and converts it, so an engine overrides them only to read stored types directly.
 */
#include "Statement.h"

#include "ValueConversion.h"
#include "qxmaterial/platform/WideString.h"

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

std::string Statement::columnUtf8(int index) const {
    return toUtf8(columnText(index));
}

}  // namespace qxm
