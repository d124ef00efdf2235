#include "SchemaWriteThrough.h"

namespace qxm::schema {
namespace {

// The master row of a material, in the order of [Material].
constexpr std::string_view kMasterColumns[] = {"MaterialID",
                                               "MaterialName",
                                               "Alias",
                                               "MaterialTypeID",
                                               "Class",
                                               "AvailablePressure",
                                               "AvailablePressureUOM",
                                               "AvailableTemperature",
                                               "AvailableTemperatureUOM",
                                               "CASCode",
                                               "Comments",
                                               "CompanyCode",
                                               "Cost",
                                               "CostUOM",
                                               "DataSource",
                                               "Description",
                                               "MSDSCode",
                                               "PurchasingCode",
                                               "SafetyNote",
                                               "SAPCode",
                                               "WhoEntered",
                                               "RuntimeParamLookup"};

// The common queries of data/materials.sql. A row added through a class query belongs to
// that class unless it names a class itself; a new class query is one more line here.
constexpr WriteThroughView kCommonQueries[] = {
    {"QryMaterialCommonSet", ""},
    {"qryMaterialCommonPureComponent", "Velora Pure Components"},
    {"qryMaterialCommonInorganic", "Velora Inorganics"},
    {"qryMaterialCommonSolid", "Velora Solids"},
};

constexpr WriteThroughFamily kMaterialsFamilies[] = {
    {"Material", "MaterialID", kMasterColumns, "Class", kCommonQueries},
};

}  // namespace

std::span<const WriteThroughFamily> writeThroughFamilies(DatabaseKind kind) {
    switch (kind) {
        case DatabaseKind::Materials:
            return kMaterialsFamilies;
        case DatabaseKind::Project:
        case DatabaseKind::Step:
        case DatabaseKind::Results:
            return {};
    }
    return {};
}

}  // namespace qxm::schema
