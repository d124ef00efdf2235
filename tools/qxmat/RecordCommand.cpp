#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialCatalog.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "OutputFormat.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/Transaction.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitConversion.h"
#include "qxmaterial/units/UnitTable.h"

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

// One of the four editing records, opened on the material.
struct EditingRecord {
    const char* title;
    std::function<BOOL(long)> open;
    std::function<std::vector<qxm::RecordField>()> fields;
    std::function<long()> componentID;
    std::function<BOOL()> update;  // Edit, then Update
    std::function<BOOL(const qxm::RecordField&)> clear;
};

template <class Set>
EditingRecord recordOf(const char* title) {
    Set& set = *Set::Instance();
    return {title,
            [&set](long id) { return set.OpenSet(id, L"", L""); },
            [&set] { return set.Fields(); },
            [&set] { return set.componentID; },
            [&set] {
                set.Edit();
                return set.Update();
            },
            [&set](const qxm::RecordField& field) {
                return std::visit(
                    [&](auto* member) -> BOOL {
                        if constexpr (requires { set.SetFieldNull(member, 0, TRUE); })
                            return set.SetFieldNull(member, static_cast<int>(field.propertyID),
                                                    TRUE);
                        return FALSE;  // the record has no member of that type
                    },
                    field.value);
            }};
}

std::vector<EditingRecord> records() {
    return {recordOf<CQXPureCompPropertiesSet>("Pure-component properties"),
            recordOf<CQXThermoPropertiesSet>("Thermodynamic properties"),
            recordOf<CQXTransportPropertiesSet>("Transport properties"),
            recordOf<CQXInorganicPropertiesSet>("Inorganic properties")};
}

// The records, and the material sets the check before them opened.
void destroyRecords() {
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
    CQXPureCompPropertiesSet::Destroy();
    CQXThermoPropertiesSet::Destroy();
    CQXTransportPropertiesSet::Destroy();
    CQXInorganicPropertiesSet::Destroy();
}

std::string valueText(const qxm::RecordField& field) {
    struct Text {
        std::string operator()(const double* v) const {
            return *v == qxm::kNotSet ? "not set" : fmt::format("{:.10g}", *v);
        }
        std::string operator()(const short* v) const {
            return *v == qxm::kNotSetShort ? "not set" : std::to_string(*v);
        }
        std::string operator()(const std::wstring* v) const {
            return v->empty() ? "not set" : qxm::toUtf8(*v);
        }
    };
    const bool set = std::visit(
        [](const auto* v) {
            using T = std::remove_cvref_t<decltype(*v)>;
            if constexpr (std::is_same_v<T, double>) return *v != qxm::kNotSet;
            if constexpr (std::is_same_v<T, short>) return *v != qxm::kNotSetShort;
            if constexpr (std::is_same_v<T, std::wstring>) return !v->empty();
        },
        field.value);
    std::string text = std::visit(Text{}, field.value);
    // A unit left in a row whose value is not set names nothing.
    if (set && field.unit && !field.unit->empty()) text += " " + qxm::toUtf8(*field.unit);
    return text;
}

// A member's value as the output gives it, with its unit: a unit left in a row whose value is
// not set names nothing.
void addValue(const qxm::RecordField& field, Record& member) {
    struct Value {
        Scalar operator()(const double* v) const { return numberOrNotSet(*v); }
        Scalar operator()(const short* v) const {
            return *v == qxm::kNotSetShort ? Scalar() : Scalar(static_cast<long long>(*v));
        }
        Scalar operator()(const std::wstring* v) const {
            return v->empty() ? Scalar() : Scalar(qxm::toUtf8(*v));
        }
    };
    Scalar value = std::visit(Value{}, field.value);
    const bool set = !std::holds_alternative<std::monostate>(value);
    member.add("value", std::move(value),
               set && field.unit && !field.unit->empty() ? qxm::toUtf8(*field.unit) : "");
}

void addMembers(EditingRecord& record, std::vector<Record>& members) {
    const long rowsOf = record.componentID();
    for (const qxm::RecordField& field : record.fields()) {
        Record& member = members.emplace_back("name");
        member.add("record", record.title);
        member.add("property rows of", static_cast<long long>(rowsOf));
        member.add("name", qxm::toUtf8(field.name));
        member.add("property id", field.propertyID == qxm::kNotSetInt
                                      ? Scalar()
                                      : Scalar(static_cast<long long>(field.propertyID)));
        addValue(field, member);
    }
}

// Each record under its title, one line per member: name, property identifier and value.
void printMembers(const Record& material) {
    std::string title;
    for (const Record& member : material.part("members")->items) {
        const auto text = [&](const char* name) { return scalarText(member.field(name)->value); };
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

// The records opened on the material and command run on them; a writing command's changes
// are kept when it gives 0.
int runOnRecords(const RecordOptions& o,
                 const std::function<int(std::vector<EditingRecord>&)>& command,
                 qxm::Transaction* writing) {
    std::vector<EditingRecord> opened = records();
    if (!opened.front().open(o.material)) return kFailed;
    for (std::size_t i = 1; i < opened.size(); ++i) opened[i].open(o.material);
    const int status = command(opened);
    if (status == 0 && writing) writing->commit();
    return status;
}

// Runs command with every record open on the material; kFailed when the material cannot be
// read. A writing command reads and writes under the database's write lock, so that what it
// reads is still what is stored when it writes, whatever other writers do meanwhile.
int withRecords(const RecordOptions& o,
                const std::function<int(std::vector<EditingRecord>&)>& command,
                bool writes = false) {
    const std::wstring path = libraryName(o.database);
    const MaterialsFileContext context(path);
    int status = kFailed;
    if (const auto problem = materialProblem(o.database, path, o.material)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
    } else {
        try {
            qxm::Database materials;
            std::optional<qxm::Transaction> writing;
            if (writes) {
                materials.Open(
                    qxm::ConnectString::make(path, qxm::Configuration::current().databasePassword));
                writing.emplace(materials, qxm::Transaction::Purpose::Writing);
            }
            status = runOnRecords(o, command, writing ? &*writing : nullptr);
        } catch (const qxm::DbError& error) {
            fmt::print(stderr, "qxmat: material {} was not changed: {}\n", o.material,
                       qxm::toUtf8(error.text()));
            status = kFailed;
        }
    }
    destroyRecords();
    return status;
}

// The record and member of a field name, compared without regard to case.
struct Found {
    EditingRecord* record = nullptr;
    qxm::RecordField field;
};
std::optional<Found> findField(std::vector<EditingRecord>& opened, const std::string& name) {
    const std::wstring wanted = qxm::fromUtf8(name);
    for (EditingRecord& record : opened)
        for (qxm::RecordField& field : record.fields())
            if (qxm::equalsNoCase(field.name, wanted)) return Found{&record, field};
    return std::nullopt;
}

// The internal unit the member's units convert to: the member's own quantity, else that of
// the unit it holds; null when neither is known.
const wchar_t* quantityOf(const qxm::RecordField& field) {
    if (field.quantity) return field.quantity;
    if (!field.unit) return nullptr;
    const qxm::UnitRow* held = qxm::UnitTable::instance().find(*field.unit);
    return held ? held->internalUnit.data() : nullptr;
}

// Why unit cannot be the member's: not a unit, or one of another quantity; nothing when it
// can.
std::optional<std::string> unitProblem(const qxm::RecordField& field, const std::string& unit) {
    if (!field.unit) return "it has no unit";
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row) return fmt::format("\"{}\" is not a unit (qxmat units)", unit);
    const wchar_t* quantity = quantityOf(field);
    if (quantity && row->internalUnit != quantity)
        return fmt::format(
            "\"{}\" is a unit of {} ({}), and this member is in units of {} "
            "(qxmat units)",
            unit, qxm::toUtf8(std::wstring(row->dimension)),
            qxm::toUtf8(std::wstring(row->internalUnit)), qxm::toUtf8(quantity));
    return std::nullopt;
}

// Why value in unit cannot be stored: it is not finite in internal units, where every
// calculation takes it. Nothing when it can (or the unit is not known).
std::optional<std::string> rangeProblem(double value, const std::wstring& unit) {
    if (unit.empty() || !qxm::UnitTable::instance().find(unit)) return std::nullopt;
    if (std::isfinite(UserToInternal(unit, value, 1, 1))) return std::nullopt;
    return fmt::format("{:.10g} {} is out of range once converted to internal units", value,
                       qxm::toUtf8(unit));
}

// The value and unit assigned to the member; an error message (and false) for bad input.
bool assign(const qxm::RecordField& field, const RecordOptions& o) {
    const auto bad = [&](const std::string& why) {
        fmt::print(stderr, "qxmat: {}: {}\n", qxm::toUtf8(field.name), why);
        return false;
    };
    if (!o.unit.empty())
        if (const auto problem = unitProblem(field, o.unit)) return bad(*problem);
    if (auto* text = std::get_if<std::wstring*>(&field.value)) {
        **text = qxm::fromUtf8(o.value);
        return true;
    }
    const NumberText read = readNumber(o.value);
    if (!read.problem.empty()) return bad(read.problem + " (--null clears a member)");
    const double number = read.value;
    if (auto* shortInteger = std::get_if<short*>(&field.value)) {
        if (number != std::trunc(number) || number < -32768 || number > 32767 ||
            number == qxm::kNotSetShort)
            return bad(fmt::format("\"{}\" is not a 16-bit integer", o.value));
        **shortInteger = static_cast<short>(number);
    } else {
        const std::wstring unit = !o.unit.empty() ? qxm::fromUtf8(o.unit)
                                  : field.unit    ? *field.unit
                                                  : std::wstring();
        if (const auto problem = rangeProblem(number, unit)) return bad(*problem);
        *std::get<double*>(field.value) = number;
    }
    if (!o.unit.empty()) *field.unit = qxm::fromUtf8(o.unit);
    return true;
}

int runSet(const RecordOptions& o) {
    if (o.clear == !o.value.empty()) {
        fmt::print(stderr, "qxmat: give either VALUE or --null\n");
        return kUsageError;
    }
    return withRecords(
        o,
        [&](std::vector<EditingRecord>& opened) {
            const std::optional<Found> found = findField(opened, o.field);
            if (!found) {
                fmt::print(stderr, "qxmat: no record has a member \"{}\" (qxmat get lists them)\n",
                           o.field);
                return kUsageError;
            }
            const qxm::RecordField& field = found->field;
            if (o.clear && field.propertyID == qxm::kNotSetInt) {
                fmt::print(stderr, "qxmat: {} is not a property row and cannot be cleared\n",
                           qxm::toUtf8(field.name));
                return kUsageError;
            }
            if (!o.clear && !assign(field, o)) return kUsageError;
            const BOOL done = o.clear ? found->record->clear(field) : found->record->update();
            if (!done) return kFailed;
            fmt::print("{} of material {}: {}\n", qxm::toUtf8(field.name), o.material,
                       valueText(field));
            return 0;
        },
        true);
}

int runGet(const RecordOptions& o) {
    return withRecords(o, [&](std::vector<EditingRecord>& opened) {
        CommandOutput output{Record(), "members", printMembers};
        output.record.add("material", static_cast<long long>(o.material));
        std::vector<Record>& members = output.record.list("members");
        for (EditingRecord& record : opened) addMembers(record, members);
        printOutput(output, o.format);
        return 0;
    });
}

}  // namespace

void addRecordCommands(CLI::App& app, int& status) {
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
