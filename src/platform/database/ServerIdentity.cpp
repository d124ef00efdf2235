#include "ServerIdentity.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

struct OptionsDeleter {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

std::string valueOf(const Options& options, std::string_view keyword) {
    for (const PQconninfoOption* o = options.get(); o && o->keyword; ++o)
        if (keyword == o->keyword && o->val) return o->val;
    return {};
}

// The value the connect string gives, else libpq's default for it.
std::string resolved(const Options& given, const Options& defaults, std::string_view keyword) {
    std::string value = valueOf(given, keyword);
    return value.empty() ? valueOf(defaults, keyword) : value;
}

// Host names are compared without regard to case; a socket folder is a path.
std::string hostKey(std::string host) {
    if (!host.starts_with('/'))
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

}  // namespace

std::optional<ServerIdentity> ServerIdentity::of(const std::wstring& connectString) {
    char* error = nullptr;
    const Options given(PQconninfoParse(toUtf8(connectString).c_str(), &error));
    PQfreemem(error);
    if (!given) return std::nullopt;
    const Options defaults(PQconndefaults());
    ServerIdentity identity;
    identity.host = resolved(given, defaults, "host");
    if (identity.host.empty()) identity.host = resolved(given, defaults, "hostaddr");
    identity.host = hostKey(identity.host);
    identity.port = resolved(given, defaults, "port");
    // Without a database name libpq connects to the user's database.
    identity.database = resolved(given, defaults, "dbname");
    if (identity.database.empty()) identity.database = resolved(given, defaults, "user");
    return identity;
}

}  // namespace qxm
