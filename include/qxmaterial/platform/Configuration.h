#pragma once

#include <iosfwd>
#include <string>

#include "qxmaterial/export.h"

namespace qxm {

// The library's own settings. They are read once from the file named by the environment
// variable QXMATERIAL_CONFIG ("name = value" lines, '#' starts a comment); a missing file
// or a missing name keeps the built-in default.
struct QXM_API Configuration {
    static constexpr const char* kEnvironmentVariable = "QXMATERIAL_CONFIG";

    std::wstring databasePassword;          // "database.password": carried in connect strings only
    std::wstring externalVersion = L"1.0";  // "external.version"
    std::wstring externalProgramId = L"OvexSystem.Server.1.0";  // "external.program_id"
    std::wstring registryFile;                                  // "registry.file"
    // "database.sslmode": the TLS mode of server databases (libpq's sslmode: disable, prefer,
    // require, verify-ca, verify-full); empty keeps libpq's default. A connect string's own
    // sslmode wins.
    std::wstring databaseSslMode;
    // "database.materials": the materials database of projects opened through the connection
    // manager (a file path or a server connect string); empty: materials.db in the database
    // directory.
    std::wstring materialsDatabase;

    // The process-wide settings, loaded on first use.
    static const Configuration& current();
    // Re-reads the file (for hosts and tests that change QXMATERIAL_CONFIG), while no other
    // thread uses the settings.
    static void reload();
    // Reads one file; names it does not know are ignored.
    static Configuration fromFile(const std::string& path);
    // Reads settings in the file's form from a stream.
    static Configuration read(std::istream& in);
};

}  // namespace qxm
