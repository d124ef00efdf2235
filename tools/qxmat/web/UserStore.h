#pragma once

#include <optional>
#include <string>
#include <vector>

// The users of a materials database who may edit it through the web server: the table
// [UserAccount], each name with the Argon2id hash of its password (libsodium's
// crypto_pwhash_str at its moderate limits). No password is kept or shown, only its hash.
// Errors of the database are thrown as qxm::DbError with the engine's text.
namespace qxmat::web {

class UserStore {
public:
    // libraryPath: the materials database as the library opens it (libraryName).
    explicit UserStore(std::wstring libraryPath);

    enum class Added { Added, Replaced, Exists };
    // Adds the user, or replaces its password when replace is given; makes the table first
    // in a database that has none. The name and password must be acceptable (nameProblem,
    // passwordProblem).
    Added add(const std::string& name, const std::string& password, bool replace);
    // False when there is no such user.
    bool remove(const std::string& name);
    // Every user's name, sorted; none in a database without the table.
    std::vector<std::string> names();
    bool anyUser();
    // The stored hash of the user's password; nothing for an unknown user.
    std::optional<std::string> passwordHash(const std::string& name);

    // Why a user may not have the name: empty, too long, or characters other than letters,
    // digits and . _ - @. Nothing when it may.
    static std::optional<std::string> nameProblem(const std::string& name);
    // Why the password cannot be used: shorter than 8 characters or longer than 1024.
    static std::optional<std::string> passwordProblem(const std::string& password);
    // The hash crypto_pwhash_str makes; throws std::runtime_error when it cannot (memory).
    static std::string hashPassword(const std::string& password);
    // True when the password is the one the hash was made from (in constant time).
    static bool verifyPassword(const std::string& hash, const std::string& password);

private:
    bool hasTable();
    void createTable();

    std::wstring path_;
};

}  // namespace qxmat::web
