#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qxmat {

// Writes bytes as the whole of file; a message naming the file and the cause when any of it
// cannot be written (a missing folder, a full disk: the write, its flush and its close are
// each checked).
std::optional<std::string> writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace qxmat
