#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "qxmaterial/export.h"

namespace qxm {

// A file-system path from a wide string and back, through UTF-8 whatever the process's
// locale. The standard library converts wide strings through the global locale, which under
// the default "C" locale throws for every character outside ASCII; every path the library,
// its tools and its bindings make from a wide string, or a wide string from a path, goes
// through these two. Bytes of a file name that are not UTF-8 come back as U+FFFD.
QXM_API std::filesystem::path toPath(std::wstring_view text);
QXM_API std::wstring fromPath(const std::filesystem::path& path);

}  // namespace qxm
