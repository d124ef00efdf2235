// Checked when the library builds: the column list of every record set (its
// QXM_..._COLUMNS list) names the columns of its table or query in the schema definition, in
// order and with their types, so that a column renamed or retyped in one place and not the
// other fails to compile. Nothing here runs.

#include <span>
#include <string_view>

#include "SchemaTables.h"
#include "qxmaterial/db/CCellTypeSet.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMixtureSet.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/db/CSizeDistributionSet.h"

namespace qxm::schema::tables {
namespace {

// A column as a record set lists it: its name and the type of its getter.
enum class Listed { Long, Double, Text };
struct ListedColumn {
    std::string_view name;
    Listed type;
};
#define QXM_LISTED_COLUMN(Name, Type, NullValue) ListedColumn{#Name, Listed::Type},

constexpr const Definition* kDefinitions[] = {&kMaterials, &kProject, &kStep, &kResults};

constexpr bool holds(Listed listed, Type type) {
    switch (type) {
        case Integer:
            return listed == Listed::Long;
        case Real:
            return listed == Listed::Double;
        case Text:
            return listed == Listed::Text;
    }
    return false;
}

constexpr const Table* tableNamed(std::string_view name) {
    for (const Definition* definition : kDefinitions)
        for (const Table& table : definition->tables)
            if (table.name == name) return &table;
    return nullptr;
}

constexpr const Column* columnOf(const Table& table, std::string_view name) {
    for (const Column& column : table.columns)
        if (column.name == name) return &column;
    return nullptr;
}

// The listed columns, in order, are the named columns of table, of the listed types.
constexpr bool sameColumns(std::span<const ListedColumn> listed,
                           std::span<const std::string_view> names, const Table& table) {
    if (listed.size() != names.size()) return false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const Column* column = columnOf(table, names[i]);
        if (listed[i].name != names[i] || !column || !holds(listed[i].type, column->type))
            return false;
    }
    return true;
}

// The names of a table's columns, in order (at most this many).
struct ColumnNames {
    std::string_view names[32];
    std::size_t count = 0;
};
constexpr ColumnNames namesOf(const Table& table) {
    ColumnNames all;
    for (const Column& column : table.columns) all.names[all.count++] = column.name;
    return all;
}

// The record set's columns are those of the table or view named source.
constexpr bool lists(std::span<const ListedColumn> listed, std::string_view source) {
    if (const Table* table = tableNamed(source)) {
        const ColumnNames names = namesOf(*table);
        return sameColumns(listed, std::span(names.names, names.count), *table);
    }
    for (const Definition* definition : kDefinitions)
        for (const View& view : definition->views)
            if (view.name == source)
                return tableNamed(view.table) &&
                       sameColumns(listed, view.columns, *tableNamed(view.table));
    return false;
}

// Every view reads columns of a table of its schema, and a view that writes through writes
// to a table of one key column, which it shows.
constexpr bool viewsReadTheirTables(const Definition& definition) {
    for (const View& view : definition.views) {
        const Table* table = tableNamed(view.table);
        if (!table) return false;
        for (std::string_view column : view.columns)
            if (!columnOf(*table, column)) return false;
        if (view.writesThrough && (table->key.size() != 1 || !columnOf(*table, table->key[0])))
            return false;
    }
    return true;
}

static_assert(viewsReadTheirTables(kMaterials));

constexpr ListedColumn kCommonColumnsListed[] = {QXM_MATERIAL_COMMON_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kCommonColumnsListed, "QryMaterialCommonSet") &&
                  lists(kCommonColumnsListed, "qryMaterialCommonPureComponent") &&
                  lists(kCommonColumnsListed, "qryMaterialCommonInorganic") &&
                  lists(kCommonColumnsListed, "qryMaterialCommonSolid"),
              "CMaterialCommonSet's columns are not those of the common queries");

constexpr ListedColumn kPropertyRowListed[] = {QXM_PROPERTY_ROW_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kPropertyRowListed, "ActualMaterialProperty") &&
                  lists(kPropertyRowListed, "PureCompsAMP") &&
                  lists(kPropertyRowListed, "InorganicsAMP") &&
                  lists(kPropertyRowListed, "SolidsAMP"),
              "CMaterialPropertySet's columns are not those of the property tables");

constexpr ListedColumn kMixtureListed[] = {QXM_MIXTURE_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kMixtureListed, "QryMixtureForMixtureID"),
              "CMixtureSet's columns are not those of [QryMixtureForMixtureID]");

constexpr ListedColumn kSizeDistributionListed[] = {
    QXM_SIZE_DISTRIBUTION_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kSizeDistributionListed, "QrySizeDistributionForMaterialID"),
              "CSizeDistributionSet's columns are not those of [QrySizeDistributionForMaterialID]");

constexpr ListedColumn kPreferredModelListed[] = {QXM_PREFERRED_MODEL_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kPreferredModelListed, "PREFER-PhysicalPropertyModels"),
              "CPREFERPhysicalPropertyModelsSet's columns are not those of "
              "[PREFER-PhysicalPropertyModels]");

constexpr ListedColumn kCellTypeListed[] = {QXM_CELL_TYPE_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kCellTypeListed, "CellType"),
              "CCellTypeSet's columns are not those of [CellType]");

constexpr ListedColumn kThermodynamicPhaseListed[] = {
    QXM_THERMODYNAMIC_PHASE_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kThermodynamicPhaseListed, "ThermodynamicPhase"),
              "CRThermodynamicPhaseSet's columns are not those of [ThermodynamicPhase]");

constexpr ListedColumn kPhaseComponentsListed[] = {QXM_PHASE_COMPONENTS_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kPhaseComponentsListed, "PhaseComponents"),
              "CRPhaseComponentsSet's columns are not those of [PhaseComponents]");

constexpr ListedColumn kResultsSizeDistributionListed[] = {
    QXM_RESULTS_SIZE_DISTRIBUTION_COLUMNS(QXM_LISTED_COLUMN)};
static_assert(lists(kResultsSizeDistributionListed, "SizeDistribution"),
              "CRSizeDistributionSet's columns are not those of [SizeDistribution]");

}  // namespace
}  // namespace qxm::schema::tables
