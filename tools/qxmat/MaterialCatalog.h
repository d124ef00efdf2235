#pragma once

#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "qxmaterial/db/MaterialDirectory.h"

namespace qxmat {

// One material of the project's materials database, as its master row gives it.
struct StoredMaterial {
    long id = 0;
    std::wstring name;
    std::wstring kind;  // "PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent" or ""
};

// The material kind of a [MaterialTypeID]: "PureComp", "Mixture", "Cell", "Utility",
// "Pseudocomponent", or "" for any other.
std::wstring kindOf(long typeID);

// Every material of the project's materials database, by identifier.
std::vector<StoredMaterial> storedMaterials();

// The material a user names by its identifier, CAS code or name (without regard to case; a
// part of a name when no name is the whole text); a message saying why when it names none,
// or several.
std::optional<StoredMaterial> findMaterial(const std::string& text, std::string& problem);

// A material as the command line names it: an identifier, or a name or CAS code to look up.
struct MaterialArgument {
    std::optional<long> id;
    std::string text;
};

// A positional (or option) that takes a material: text that reads as a number must be an
// identifier (a usage error naming name otherwise); any other text is a name or CAS code.
CLI::Option* addMaterialArgument(CLI::App& command, const std::string& name,
                                 MaterialArgument& target, const std::string& description);

// The materials of the database (a file or server connect string, as the user gave it);
// nothing after one message when it cannot be read.
std::optional<qxm::MaterialDirectory> readDirectory(const std::string& database);

// The identifier of the material the argument names in the materials database (a file or
// server connect string, as the user gave it): an identifier as it is, a name or CAS code
// looked up. Nothing after one message when the database cannot be read or the text names
// no material; several candidates are listed after the message.
std::optional<long> materialIdentifier(const MaterialArgument& material,
                                       const std::string& database);

// Runs command once the argument names one material, with its identifier in id; kFailed
// after the message of materialIdentifier when it names none.
template <class Command>
int onMaterialNamed(const MaterialArgument& material, const std::string& database, long& id,
                    Command command) {
    const std::optional<long> named = materialIdentifier(material, database);
    if (!named) return kFailed;
    id = *named;
    return command();
}

// The listings as a table with a heading: identifier, name, CAS code and formula in aligned
// columns.
void printListings(std::FILE* out, const std::vector<qxm::MaterialListing>& listings);

}  // namespace qxmat
