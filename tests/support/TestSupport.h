#pragma once

#include <filesystem>
#include <string>

#include "qxmaterial/platform/Database.h"

namespace qxm::test {

// What a run of the command-line program gave.
struct CommandRun {
    int status;          // exit status; -1 when it did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs qxmat with arguments (as a shell would split them).
// environment: assignments put before the program ("LC_ALL=C"), as a shell takes them.
CommandRun runQxmat(const std::string& arguments, const std::string& environment = "");

// A folder under the system's temporary directory, removed with everything in it when the
// object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A shorter wait for locked databases while it lives.
struct BusyTimeout {
    explicit BusyTimeout(int milliseconds) { qxm::Database::SetBusyTimeout(milliseconds); }
    ~BusyTimeout() { qxm::Database::SetBusyTimeout(saved); }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;
    int saved = qxm::Database::GetBusyTimeout();
};

}  // namespace qxm::test
