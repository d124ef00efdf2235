#pragma once

#include <map>
#include <optional>
#include <string>

#include "qxmaterial/export.h"

namespace qxm {

// The stand-in for the operating system's registry: a text file of "[key path]" sections
// with "name=value" lines under them. Blank lines and lines starting with '#' or ';' are
// ignored. Key paths and value names compare without regard to ASCII case, as registry
// keys do; values are kept as written, surrounding white space removed.
//
//     [SOFTWARE\Tellmar\OvexSystem\1.0\vexa]
//     orvtop=/opt/qxmaterial/share/qxmaterial
class QXM_API RegistryFile {
public:
    // The file named by the configuration's registry.file; empty when none is set or the
    // file cannot be read.
    static RegistryFile fromConfiguration();
    // An unreadable file gives an empty registry.
    static RegistryFile fromFile(const std::string& path);
    static RegistryFile fromText(const std::string& text);

    // The value under the key, or nothing when the key or the value is absent.
    std::optional<std::wstring> value(const std::wstring& keyPath, const std::wstring& name) const;

private:
    // Upper-cased "key\nname" -> value.
    std::map<std::wstring, std::wstring> values_;
};

}  // namespace qxm
