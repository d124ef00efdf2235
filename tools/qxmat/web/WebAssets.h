#pragma once

#include <optional>
#include <string_view>

namespace qxmat::web {

// A file of the page built into the program: its bytes and the Content-Type it is served with.
struct Asset {
    std::string_view body;
    std::string_view contentType;
};

// The built-in file of that name ("index.html", "app.js", "chart.umd.js", as under /assets/),
// or nothing. The files are compiled into qxmat (WebAssets.cpp is generated at build time by
// cmake/WebAssets.cmake), so the installed program serves its page with nothing read from the
// disk or fetched from elsewhere.
std::optional<Asset> findAsset(std::string_view path);

}  // namespace qxmat::web
