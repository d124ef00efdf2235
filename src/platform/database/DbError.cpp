#include "qxmaterial/platform/DbError.h"

#include "qxmaterial/platform/WideString.h"

namespace qxm {

DbError::DbError(const std::wstring& text, int code)
    : std::runtime_error(toUtf8(text)), text_(text), code_(code) {}

}  // namespace qxm
