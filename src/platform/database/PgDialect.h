#pragma once
#include <string>
#include <string_view>
namespace qxm::pg {
std::string translateScript(std::string_view script);
std::string translateStatement(std::string_view sql);
}  // namespace qxm::pg
