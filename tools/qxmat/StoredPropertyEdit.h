#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A material's stored properties as the four editing records show them, and the edit of one
// member: the one path of `qxmat get`, `qxmat set` and the web server, with one validation
// and one set of messages. The library must be pointed at the database (a host context,
// e.g. MaterialsFileContext) by the caller, which also keeps calls from running at once.
namespace qxmat {

// A member's value: not set, a number, a whole number or a text.
using StoredValue = std::variant<std::monostate, double, long long, std::string>;

// One member of an editing record, as stored.
struct StoredField {
    std::string record;              // the record's title: "Pure-component properties", ...
    std::string member;              // its name, as qxmat get lists it: "TCrit"
    std::optional<long> propertyID;  // nothing: the member is not a property row of its own
    StoredValue value;               // numbers in the unit beside them
    std::string unit;                // empty: none, or the value is not set
    long rowsOf = 0;                 // the material whose property rows the record holds
};

// The value with its unit, as qxmat set prints it: "250 C", "not set".
std::string valueText(const StoredField& field);

enum class EditStatus {
    Done,
    BadInput,         // no such member, or a value or unit the member cannot take: nothing written
    Conflict,         // the material changed since the version given was read: nothing written
    UnknownMaterial,  // the database has no such material
    Failed,           // the database cannot be read, or it refused the write
};

// Every member of the material's editing records, and its version, read in one transaction.
struct StoredProperties {
    EditStatus status = EditStatus::Done;  // Done, UnknownMaterial or Failed
    std::string message;                   // why it failed; empty when the library showed it
    std::vector<StoredField> fields;
    std::string version;
    std::string dataSource;  // where the material's values come from; empty: not named
};

// What an edit asks.
struct PropertyEdit {
    long material = 0;
    std::string record;                // empty: any; else the member is looked for in it
    std::string member;                // compared without regard to case, as the record
    std::optional<std::string> value;  // as typed (a number, or a text member's text);
                                       // nothing clears the member and deletes its row
    std::string unit;                  // empty: the unit the member has
    // The version the editor read; the edit is refused when the material's differs. Nothing:
    // no check.
    std::optional<std::string> version;
};

struct EditResult {
    EditStatus status = EditStatus::Done;
    // Why the edit was not done, without the program's name: "TCrit: \"furlong\" is not a
    // unit (qxmat units)". Empty when the library showed its own message.
    std::string message;
    std::optional<StoredField> field;  // after the edit; the stored one on a conflict
    std::string version;               // the material's version after the edit, or the current
    std::string dataSource;            // as StoredProperties gives it, read with the edit
};

// database: as the user gave it (a file or a server connect string).
StoredProperties readStoredProperties(const std::string& database, long material);
// Reads, checks the version, validates and writes inside one write transaction, so that
// what was checked is what is stored when the write is made, whatever other writers do.
EditResult editStoredProperty(const std::string& database, const PropertyEdit& edit);

// An opaque text that changes whenever anything stored for the material changes: its master
// row and its property rows. Read in the transaction open on the database, if any.
// libraryPath: the database as the library opens it (libraryName).
std::string componentVersion(const std::wstring& libraryPath, long material);

}  // namespace qxmat
