/*
 * Shows a material's stored properties and changes one of them from the command line, leaving
 * validation and database work to readStoredProperties and editStoredProperty. addRecordCommands
 * binds both subcommands to one options object; each callback hands the material argument to
 * onMaterialNamed together with the function that carries out the command. runGet turns every
 * stored field into a Record in the "members" list, which printMembers reads back by the same key
 * names. runSet builds one PropertyEdit and prints the member as it stands after the edit. Both
 * create the MaterialsFileContext before they read or edit anything.
 */
#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialCatalog.h"
#include "MaterialsFileContext.h"
#include "OutputFormat.h"
#include "StoredPropertyEdit.h"

namespace qxmat {
namespace {

struct RecordOptions {
    MaterialArgument named;
    long material = 0;  // the identifier of the material named
    std::string field;
    std::string value;
    std::string unit;
    bool clear = false;
    std::string database = "materials.db";
    OutputFormat format = OutputFormat::Text;
};

// A member's value as the output gives it, with its unit.
Scalar scalarOf(const StoredValue& value) {
    return std::visit([](const auto& v) { return Scalar(v); }, value);
}

// printMembers looks these values up by the same key strings, so a key renamed here has to be
// renamed there too.
void addMember(const StoredField& field, std::vector<Record>& members) {
    Record& member = members.emplace_back("name");
    member.add("record", field.record);
    member.add("property rows of", static_cast<long long>(field.rowsOf));
    member.add("name", field.member);
    // A member without a property row gets an empty Scalar instead of no entry, so each member's
    // record has the same keys.
    member.add("property id",
               field.propertyID ? Scalar(static_cast<long long>(*field.propertyID)) : Scalar());
    member.add("value", scalarOf(field.value), field.unit);
}

// Each record under its title, one line per member: name, property identifier and value.
void printMembers(const Record& material) {
    std::string title;
    for (const Record& member : material.part("members")->items) {
        const auto text = [&](const char* name) { return scalarText(member.field(name)->value); };
        // A heading is printed when the title differs from the previous member's. That gives one
        // heading per record because readStoredProperties lists all fields of one record before it
        // goes on to the next.
        if (text("record") != title) {
            title = text("record");
            fmt::print("\n{} (property rows of material {})\n", title, text("property rows of"));
        }
        const Field& value = *member.field("value");
        std::string shown = std::holds_alternative<std::monostate>(value.value) ? "not set"
                            : std::holds_alternative<double>(value.value)
                                ? fmt::format("{:.10g}", std::get<double>(value.value))
                                : scalarText(value.value);
        if (!value.unit.empty()) shown += " " + value.unit;
        fmt::print("  {:<34}{:>5}  {}\n", text("name"), text("property id"), shown);
    }
}

// The status a failed read or edit exits with, after its message (a message the library
// showed itself is not repeated).
int failure(EditStatus status, const std::string& message) {
    if (!message.empty()) fmt::print(stderr, "qxmat: {}\n", message);
    return status == EditStatus::BadInput ? kUsageError : kFailed;
}

int runSet(const RecordOptions& o) {
    // The two sides are equal in both wrong cases: neither given (false == false) and both given
    // (true == true). An empty VALUE counts as not given.
    if (o.clear == !o.value.empty()) {
        fmt::print(stderr, "qxmat: give either VALUE or --null\n");
        return kUsageError;
    }
    const MaterialsFileContext context(libraryName(o.database));
    // The empty record title lets the member be looked for in all four records. Without a version
    // there is no conflict check, so the edit replaces whatever is stored at that moment.
    PropertyEdit edit{o.material, {}, o.field, std::nullopt, o.unit, std::nullopt};
    if (!o.clear) edit.value = o.value;
    const EditResult result = editStoredProperty(o.database, edit);
    if (result.status != EditStatus::Done) return failure(result.status, result.message);
    fmt::print("{} of material {}: {}\n", result.field->member, o.material,
               valueText(*result.field));
    return 0;
}

int runGet(const RecordOptions& o) {
    const MaterialsFileContext context(libraryName(o.database));
    const StoredProperties read = readStoredProperties(o.database, o.material);
    if (read.status != EditStatus::Done) return failure(read.status, read.message);
    // The part name here has to match the one passed to list() below and to part() in
    // printMembers.
    CommandOutput output{Record(), "members", printMembers};
    output.record.add("material", static_cast<long long>(o.material));
    std::vector<Record>& members = output.record.list("members");
    for (const StoredField& field : read.fields) addMember(field, members);
    printOutput(output, o.format);
    return 0;
}

}  // namespace

void addRecordCommands(CLI::App& app, int& status) {
    // The callbacks run when the command line is parsed, after this function has returned, so they
    // share ownership of the options. status is captured by reference and must outlive that parse.
    auto options = std::make_shared<RecordOptions>();
    CLI::App* get =
        app.add_subcommand("get", "Show a material's stored properties through the records");
    addMaterialArgument(*get, "MATERIAL", options->named, "material identifier, name or CAS code")
        ->required();
    get->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    addFormatOption(*get, options->format, "one row per member");
    get->callback([options, &status] {
        status = onMaterialNamed(options->named, options->database, options->material,
                                 [&] { return runGet(*options); });
    });

    CLI::App* set = app.add_subcommand("set", "Edit one stored property of a material");
    addMaterialArgument(*set, "MATERIAL", options->named, "material identifier, name or CAS code")
        ->required();
    set->add_option("FIELD", options->field, "member name, as qxmat get lists it")->required();
    // Not marked required, because --null goes without it; runSet checks that exactly one of the
    // two is present.
    set->add_option("VALUE", options->value, "the new value");
    set->add_option("UNIT", options->unit, "its unit, for a member kept with a unit");
    set->add_flag("--null", options->clear, "clear the member and delete its property row");
    set->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    set->callback([options, &status] {
        status = onMaterialNamed(options->named, options->database, options->material,
                                 [&] { return runSet(*options); });
    });
}

}  // namespace qxmat
