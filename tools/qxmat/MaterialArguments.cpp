#include "MaterialArguments.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "DatabaseChecks.h"

namespace qxmat {
namespace {

bool isStored(long id) {
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    return id != -1 && common->OpenSet(id, L"", L"") && !common->IsEOF();
}

// Splits "ID:AMOUNT:UNIT:PHASE" at its colons.
std::vector<std::string> fieldsOf(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == ':')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

}  // namespace

bool isPartText(const std::string& text) {
    return std::count(text.begin(), text.end(), ':') == 3;
}

std::optional<Part> partOf(const std::string& text) {
    const std::vector<std::string> fields = fieldsOf(text);
    auto refuse = [&](const std::string& why) {
        fmt::print(stderr, "qxmat: --component {}: {} (ID:AMOUNT:UNIT:PHASE)\n", text, why);
        return std::nullopt;
    };
    if (fields.size() != 4) return refuse("four fields are needed");
    const auto id = qxm::parseInteger(fields[0]);
    if (!id || *id < 0 || *id > 2147483647) return refuse("\"" + fields[0] + "\" is no identifier");
    if (!isStored(static_cast<long>(*id))) return refuse("no such material in the database");
    const auto amount = qxm::parseNumber(fields[1]);
    if (!amount || !(*amount >= 0) || *amount >= qxm::kNotSet)
        return refuse("\"" + fields[1] + "\" is no amount");
    const qxm::UnitRow* unit = qxm::UnitTable::instance().find(qxm::fromUtf8(fields[2]));
    if (!unit || unit->internalUnit != L"kmol" ||
        (unit->type != qxm::kNoBasisChange && unit->type != qxm::kMassToMolar))
        return refuse("\"" + fields[2] + "\" is no unit of amount or mass");
    const auto phase = qxm::phaseNamed(qxm::fromUtf8(fields[3]));
    if (!phase) return refuse("\"" + fields[3] + "\" is no phase");
    Part part{PureComponent(static_cast<long>(*id)), 0, *phase};
    part.kmol =
        UserToInternal(qxm::fromUtf8(fields[2]), *amount, part.component.getMolecularWeight(), 0);
    return part;
}

std::optional<std::vector<Part>> partsOf(const std::vector<std::string>& texts) {
    std::vector<Part> parts;
    for (const std::string& text : texts) {
        std::optional<Part> part = partOf(text);
        if (!part) return std::nullopt;
        parts.push_back(std::move(*part));
    }
    return parts;
}

Material materialOf(const std::vector<Part>& parts, double T, double P) {
    Material material;
    double total = 0;
    for (const Part& part : parts) {
        material.setMaterialBasis(total);
        material.addPureComponentToPhaseInMaterial(part.phase, part.component, part.kmol);
        total += part.kmol;
    }
    material.setMaterialBasis(1);
    material.setCondition(T, P);
    return material;
}

bool isMaterialsFile(const std::string& path) {
    const auto problem = databaseProblem(path);
    if (problem) fmt::print(stderr, "qxmat: {}\n", *problem);
    return !problem;
}

}  // namespace qxmat
