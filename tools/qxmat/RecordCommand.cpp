#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "DatabaseChecks.h"
#include "MaterialsFileContext.h"
#include "NumberOptions.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/platform/WideString.h"
#include "qxmaterial/units/UnitTable.h"

namespace qxmat {
namespace {

struct RecordOptions {
    long material = 0;
    std::string field;
    std::string value;
    std::string unit;
    bool clear = false;
    std::string database = "materials.db";
};

// One of the four editing records, opened on the material.
struct Record {
    const char* title;
    std::function<BOOL(long)> open;
    std::function<std::vector<qxm::RecordField>()> fields;
    std::function<long()> componentID;
    std::function<BOOL()> update;  // Edit, then Update
    std::function<BOOL(const qxm::RecordField&)> clear;
};

template <class Set>
Record recordOf(const char* title) {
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

std::vector<Record> records() {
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
    std::string text = std::visit(Text{}, field.value);
    if (field.unit && !field.unit->empty()) text += " " + qxm::toUtf8(*field.unit);
    return text;
}

void printRecord(Record& record) {
    fmt::print("\n{} (property rows of material {})\n", record.title, record.componentID());
    for (const qxm::RecordField& field : record.fields()) {
        const std::string id =
            field.propertyID == qxm::kNotSetInt ? "" : std::to_string(field.propertyID);
        fmt::print("  {:<34}{:>5}  {}\n", qxm::toUtf8(field.name), id, valueText(field));
    }
}

// Runs command with every record open on the material; kFailed when the material cannot be
// read.
int withRecords(const RecordOptions& o, const std::function<int(std::vector<Record>&)>& command) {
    const std::wstring path = libraryName(o.database);
    const MaterialsFileContext context(path);
    int status = kFailed;
    if (const auto problem = materialProblem(o.database, path, o.material)) {
        fmt::print(stderr, "qxmat: {}\n", *problem);
    } else {
        std::vector<Record> opened = records();
        if (opened.front().open(o.material)) {
            for (std::size_t i = 1; i < opened.size(); ++i) opened[i].open(o.material);
            status = command(opened);
        }
    }
    destroyRecords();
    return status;
}

// The record and member of a field name, compared without regard to case.
struct Found {
    Record* record = nullptr;
    qxm::RecordField field;
};
std::optional<Found> findField(std::vector<Record>& opened, const std::string& name) {
    const std::wstring wanted = qxm::fromUtf8(name);
    for (Record& record : opened)
        for (qxm::RecordField& field : record.fields())
            if (qxm::equalsNoCase(field.name, wanted)) return Found{&record, field};
    return std::nullopt;
}

// The value and unit assigned to the member; an error message (and false) for bad input.
bool assign(const qxm::RecordField& field, const RecordOptions& o) {
    const auto bad = [&](const std::string& why) {
        fmt::print(stderr, "qxmat: {}: {}\n", qxm::toUtf8(field.name), why);
        return false;
    };
    if (!o.unit.empty() && !field.unit) return bad("it has no unit");
    if (!o.unit.empty() && !qxm::UnitTable::instance().find(qxm::fromUtf8(o.unit)))
        return bad(fmt::format("\"{}\" is not a unit (qxmat units)", o.unit));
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
    return withRecords(o, [&](std::vector<Record>& opened) {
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
    });
}

int runGet(const RecordOptions& o) {
    return withRecords(o, [](std::vector<Record>& opened) {
        for (Record& record : opened) printRecord(record);
        return 0;
    });
}

}  // namespace

void addRecordCommands(CLI::App& app, int& status) {
    auto options = std::make_shared<RecordOptions>();
    CLI::App* get =
        app.add_subcommand("get", "Show a material's stored properties through the records");
    addIdentifierOption(*get, "MATERIAL", options->material, "material identifier")->required();
    get->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    get->callback([options, &status] { status = runGet(*options); });

    CLI::App* set = app.add_subcommand("set", "Edit one stored property of a material");
    addIdentifierOption(*set, "MATERIAL", options->material, "material identifier")->required();
    set->add_option("FIELD", options->field, "member name, as qxmat get lists it")->required();
    set->add_option("VALUE", options->value, "the new value");
    set->add_option("UNIT", options->unit, "its unit, for a member kept with a unit");
    set->add_flag("--null", options->clear, "clear the member and delete its property row");
    set->add_option("--db", options->database,
                    "materials database file or server connect string (default materials.db)");
    set->callback([options, &status] { status = runSet(*options); });
}

}  // namespace qxmat
