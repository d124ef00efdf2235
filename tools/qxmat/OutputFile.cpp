#include "OutputFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qxmat {

std::optional<std::string> writeFile(const std::filesystem::path& file, std::string_view bytes) {
    const auto failed = [&] {
        return fmt::format("cannot write {}: {}", file.string(), std::strerror(errno));
    };
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return failed();
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
    const std::optional<std::string> problem = written ? std::nullopt : std::optional(failed());
    // A file system may report the failure of a buffered write only when the file closes.
    if (std::fclose(out) != 0 && !problem) return failed();
    return problem;
}

}  // namespace qxmat
