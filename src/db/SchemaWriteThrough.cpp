#include "SchemaWriteThrough.h"

#include "qxmaterial/db/CMaterialCommonSet.h"

namespace qxm::schema {
namespace {

// The master row of a material: the columns of the common queries.
constexpr std::string_view kMasterColumns[] = {QXM_MATERIAL_COMMON_COLUMNS(QXM_COLUMN_NARROW_NAME)};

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
