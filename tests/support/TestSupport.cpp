#include "TestSupport.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <random>

namespace qxm::test {

CommandRun runQxmat(const std::string& arguments, const std::string& environment) {
    const std::string command =
        environment + (environment.empty() ? "" : " ") + QXM_QXMAT + " " + arguments + " 2>&1";
    CommandRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TempDir::TempDir() {
    std::random_device random;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() /
                ("qxm-test-" + std::to_string(random()) + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace qxm::test
