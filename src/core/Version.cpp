#include "qxmaterial/Version.h"

namespace qxm {

// The macro is expanded here, in the library: the text is the one it was built with, not
// the one of the headers a host happens to include.
std::string version() {
    return QXM_VERSION_STRING;
}

}  // namespace qxm
