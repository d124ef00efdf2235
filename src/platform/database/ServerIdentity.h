#pragma once

#include <optional>
#include <string>

namespace qxm {

// The server database a libpq connect string reaches, as libpq resolves it: the host (or
// host address), port and database the string gives, and for each it leaves out the default
// libpq takes (its environment variables, then its built-in values; the user's name for the
// database). Two spellings of one database, a URI and key-value text, parameters in another
// order, the default port written out or not, resolve the same; so do two users of it.
struct ServerIdentity {
    std::string host;  // empty: libpq's default socket folder
    std::string port;
    std::string database;

    bool operator==(const ServerIdentity&) const = default;

    // The identity of a connect string; nothing when it does not parse.
    static std::optional<ServerIdentity> of(const std::wstring& connectString);
};

}  // namespace qxm
