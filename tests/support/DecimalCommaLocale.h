#pragma once

#include <memory>
#include <string>

#include "TestSupport.h"

namespace qxm::test {

// The process runs under a locale that writes numbers with a decimal comma (German) while
// this object lives, as a host application may; the previous locale comes back after.
// The locale is built from the system's locale sources into a temporary folder, so that
// nothing has to be installed: available() is false where the system cannot build it.
class DecimalCommaLocale {
public:
    DecimalCommaLocale();
    ~DecimalCommaLocale();
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool available() const { return active_; }
    // LOCPATH=... LC_ALL=de_DE.UTF-8, to run a program under the same locale.
    std::string environment() const;

private:
    std::unique_ptr<TempDir> dir_;
    std::string previous_;
    bool active_ = false;
};

}  // namespace qxm::test
