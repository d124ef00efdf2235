#include "qxmaterial/platform/WidePath.h"

#include "qxmaterial/platform/WideString.h"

namespace qxm {

// A path's native form is its bytes here: made from a narrow string it is taken as it is.
std::filesystem::path toPath(std::wstring_view text) {
    return std::filesystem::path(toUtf8(text));
}

std::wstring fromPath(const std::filesystem::path& path) {
    return fromUtf8(path.native());
}

}  // namespace qxm
