#pragma once

#include <string_view>

namespace qxm::embedded {

// The text of data/<name>.sql as it was when the library was built; empty when there was
// no such file. Defined in the generated EmbeddedSql.cpp.
std::string_view sqlFile(std::string_view name);

}  // namespace qxm::embedded
