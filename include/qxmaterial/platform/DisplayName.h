#pragma once

#include <string>

#include "qxmaterial/export.h"

namespace qxm {

// A database name as it may be shown: a file path as it is; a server connect string with
// every password in it replaced by "***" (the password of a URI's user part, a "password"
// parameter of a URI's query or of a key-value string, and a PWD part of the library's own
// connect strings). Messages, errors and listings name databases only through this.
QXM_API std::wstring displayDatabaseName(const std::wstring& name);

}  // namespace qxm
