#include "DecimalCommaLocale.h"

#include <clocale>
#include <cstdlib>

namespace qxm::test {
namespace {

constexpr const char* kLocale = "de_DE.UTF-8";

}  // namespace

DecimalCommaLocale::DecimalCommaLocale() : dir_(std::make_unique<TempDir>()) {
    const std::string folder = dir_->path().string();
    const std::string build =
        "localedef -i de_DE -f UTF-8 '" + folder + "/" + kLocale + "' >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) return;
    if (const char* current = std::setlocale(LC_ALL, nullptr)) previous_ = current;
    setenv("LOCPATH", folder.c_str(), 1);
    active_ = std::setlocale(LC_ALL, kLocale) != nullptr;
}

DecimalCommaLocale::~DecimalCommaLocale() {
    if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    unsetenv("LOCPATH");
}

std::string DecimalCommaLocale::environment() const {
    return "LOCPATH='" + dir_->path().string() + "' LC_ALL=" + kLocale;
}

}  // namespace qxm::test
