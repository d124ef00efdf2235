#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <optional>

#include "CommandLine.h"
#include "Commands.h"
#include "NumberOptions.h"
#include "OutputFormat.h"
#include "UnitHint.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"
#include "qxmaterial/qxmaterial.h"

namespace qxmat {
namespace {

struct ConvertOptions {
    double value = 0;
    std::string from;
    std::string to;
    std::optional<double> mw;
    std::optional<double> density;
    OutputFormat format = OutputFormat::Text;
};

bool needsMolecularWeight(int type) {
    return type == qxm::kMassToMolar || type == qxm::kPerMassToPerMole;
}
bool needsDensity(int type) {
    return type == qxm::kVolumeToMolar || type == qxm::kPerVolumeToPerMole;
}

const qxm::UnitRow* findOrReport(const std::string& unit) {
    const qxm::UnitRow* row = qxm::UnitTable::instance().find(qxm::fromUtf8(unit));
    if (!row)
        fmt::print(stderr, "qxmat: unknown unit \"{}\"{} (qxmat units lists them)\n", unit,
                   unitHint(unit));
    return row;
}

// The two units must measure the same quantity once amounts are molar, and a change of
// basis on one side only needs the molecular weight or the density to be given.
bool checkCompatible(const ConvertOptions& o, const qxm::UnitRow& from, const qxm::UnitRow& to) {
    if (from.internalUnit != to.internalUnit) {
        fmt::print(stderr, "qxmat: \"{}\" ({}) and \"{}\" ({}) measure different quantities\n",
                   o.from, qxm::toUtf8(from.dimension), o.to, qxm::toUtf8(to.dimension));
        return false;
    }
    if (needsMolecularWeight(from.type) != needsMolecularWeight(to.type) && !o.mw) {
        fmt::print(stderr, "qxmat: converting \"{}\" to \"{}\" needs --mw\n", o.from, o.to);
        return false;
    }
    if (needsDensity(from.type) != needsDensity(to.type) && !o.density) {
        fmt::print(stderr, "qxmat: converting \"{}\" to \"{}\" needs --density\n", o.from, o.to);
        return false;
    }
    return true;
}

int runConvert(const ConvertOptions& o) {
    const qxm::UnitRow* from = findOrReport(o.from);
    const qxm::UnitRow* to = findOrReport(o.to);
    if (!from || !to || !checkCompatible(o, *from, *to)) return kUsageError;
    QXMaterialEntry* entry = QXMaterialEntry::GetQXMaterialEntry(L"", L"");
    const double mw = o.mw.value_or(0.0);
    const double density = o.density.value_or(0.0);
    const double internal = entry->UserToInternal(qxm::fromUtf8(o.from), o.value, mw, density);
    const double user = entry->InternalToUser(qxm::fromUtf8(o.to), internal, mw, density);
    // A result beyond the doubles, or one at the library's mark for "not set" (which the
    // library would take for no value), is no answer.
    const auto refuse = [&](const char* why) {
        fmt::print(stderr, "qxmat: {} {} in {} {}\n", qxm::formatNumber(o.value), o.from, o.to,
                   why);
        return kFailed;
    };
    if (!std::isfinite(internal) || !std::isfinite(user))
        return refuse("is beyond the range of numbers");
    if (qxm::isNotSet(internal) || qxm::isNotSet(user))
        return refuse("comes to 1e+35, the library's mark for \"not set\"");
    CommandOutput output{Record(), {}, [](const Record& conversion) {
                             const Field& value = *conversion.field("value");
                             const Field& result = *conversion.field("result");
                             fmt::print("{:.10g} {} = {:.10g} {}\n", std::get<double>(value.value),
                                        value.unit, std::get<double>(result.value), result.unit);
                         }};
    output.record.add("value", o.value, o.from);
    output.record.add("result", user, o.to);
    printOutput(output, o.format);
    return 0;
}

}  // namespace

void addConvertCommand(CLI::App& app, int& status) {
    auto options = std::make_shared<ConvertOptions>();
    CLI::App* cmd = app.add_subcommand("convert", "Convert a value from one unit to another");
    addNumberOption(*cmd, "VALUE", options->value, "the value")->required();
    cmd->add_option("FROM_UNIT", options->from, "its unit")->required();
    cmd->add_option("TO_UNIT", options->to, "the unit wanted")->required();
    addNumberOption(*cmd, "--mw", options->mw, "molecular weight, g/mol (mass <-> molar)",
                    NumberRange::Positive);
    addNumberOption(*cmd, "--density", options->density,
                    "molar density, kmole/Cubic m (volume <-> molar)", NumberRange::Positive);
    addFormatOption(*cmd, options->format, "one row");
    cmd->callback([options, &status] { status = runConvert(*options); });
}

}  // namespace qxmat
