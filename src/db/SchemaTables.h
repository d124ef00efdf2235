/*
 * Describes tables, keys, indexes and views as compile-time constants, from single columns up to
 * one Definition per database. Small functions make the columns; named arrays hold the column, key
 * and index lists; Table and View entries refer to those arrays, which must therefore be declared
 * before them. Keys, indexes and views name their columns by text, so a renamed column has to be
 * changed in each list that mentions it. Column order counts as well, because the record sets are
 * compared with it position by position.
 */
#pragma once

#include <string_view>

#include "qxmaterial/platform/SchemaDefinition.h"

// The schemas of the four kinds of database, defined once: each engine's DDL is written from
// these (qxm::SchemaScript), the checked-in data/*.sql among them, and the column lists of
// the record sets are compared with them when the library builds (SchemaChecks.cpp).
namespace qxm::schema::tables {

using enum Type;
using Names = std::string_view[];

// The length of every text column, the 255 of VARCHAR(255).
constexpr int kTextLength = 255;
constexpr Column integerColumn(std::string_view name) {
    return {name, Integer};
}
// The 0 fills the place of the text length, which an integer does not have, so that true lands in
// the fourth member, the one that marks a column as required.
constexpr Column requiredInteger(std::string_view name) {
    return {name, Integer, 0, true};
}
constexpr Column realColumn(std::string_view name) {
    return {name, Real};
}
constexpr Column textColumn(std::string_view name) {
    return {name, Text, kTextLength};
}

// ---- The materials database

constexpr std::string_view kMaterialsComment =
    "The materials database: one master row per material in [Material], every other value\n"
    "of a material as a property row (material, property identifier, double, unit, text,\n"
    "integer) in the property table of its material class.\n"
    "\n"
    "Stored queries are views. A view's parameter \"pMaterialID\" is applied by the database\n"
    "layer as a condition on the view's [MaterialID] column (-1: every row), so the views\n"
    "themselves take no parameter and any SQL client can read them whole.\n"
    "\n"
    "Types: INTEGER columns hold 32-bit signed identifiers and integers, REAL doubles,\n"
    "VARCHAR(255) texts. Null stands for \"not set\" in every value column.";

// The same 22 names appear in kCommonColumns in another order. The material record set is checked
// against that list and not this one, so the order here may differ, but a name changed only here
// leaves the views asking for a column that does not exist and stops the build.
constexpr Column kMaterialColumns[] = {
    integerColumn("MaterialID"),
    textColumn("MaterialName"),
    textColumn("Alias"),
    integerColumn("MaterialTypeID"),
    textColumn("Class"),
    realColumn("AvailablePressure"),
    textColumn("AvailablePressureUOM"),
    realColumn("AvailableTemperature"),
    textColumn("AvailableTemperatureUOM"),
    textColumn("CASCode"),
    textColumn("Comments"),
    textColumn("CompanyCode"),
    realColumn("Cost"),
    textColumn("CostUOM"),
    textColumn("DataSource"),
    textColumn("Description"),
    textColumn("MSDSCode"),
    textColumn("PurchasingCode"),
    textColumn("SafetyNote"),
    textColumn("SAPCode"),
    textColumn("WhoEntered"),
    textColumn("RuntimeParamLookup"),
};
// Has to stay a single column: the common queries write through to this table, and the build check
// rejects such a view when its table has more than one key column.
constexpr Names kMaterialKey = {"MaterialID"};
constexpr Names kMaterialNameIndex = {"MaterialName"};
constexpr Index kMaterialIndexes[] = {{"MaterialName", kMaterialNameIndex}};

// Shared by the four property tables, so a change here changes them all, and the property record
// set must follow it. The sample row 4, 36, 1073.8, "K", null, null shows the use: two
// identifiers, then a double with its unit, with text and integer unset.
constexpr Column kPropertyRowColumns[] = {
    requiredInteger("MaterialID"), requiredInteger("MaterialPropertyID"),
    realColumn("DoubleValue"),     textColumn("ValueUOM"),
    textColumn("TextValue"),       integerColumn("IntegerValue"),
};
// The pair is unique, so a material has at most one row per property in a table. MaterialID comes
// first, which lets the key also serve a search for all the rows of one material.
constexpr Names kPropertyRowKey = {"MaterialID", "MaterialPropertyID"};

// A property table of a material class.
constexpr Table propertyTable(std::string_view name, std::string_view comment = {}) {
    return {name, comment, kPropertyRowColumns, RowIdentity::PrimaryKey, kPropertyRowKey, {}};
}

// The key column is not marked as required, and rows may be added without it: the database then
// assigns the number, as it does for the sample rows.
constexpr Column kMixtureComponentColumns[] = {
    integerColumn("MixtureComponentID"),
    requiredInteger("MaterialID"),
    requiredInteger("ComponentID"),
    textColumn("Phase"),
    realColumn("Amount"),
    textColumn("AmountUOM"),
};
constexpr Names kMixtureComponentKey = {"MixtureComponentID"};
constexpr Names kByMaterial = {"MaterialID"};
// The key is the component row's own number and gives no help in finding a mixture, hence an index
// by material.
constexpr Index kMixtureComponentIndexes[] = {{"MixtureComponentMaterialID", kByMaterial}};

constexpr Column kMaterialSizeDistributionColumns[] = {
    integerColumn("SizeIntervalID"), requiredInteger("MaterialID"), textColumn("Phase"),
    realColumn("LowerLimit"),        realColumn("UpperLimit"),      realColumn("MassFraction"),
    textColumn("IntervalUOM"),
};
constexpr Names kMaterialSizeDistributionKey = {"SizeIntervalID"};
// Two tables have an index on MaterialID. SQLite keeps index names unique across the whole
// database, so the table name in front keeps the two apart.
constexpr Index kMaterialSizeDistributionIndexes[] = {
    {"MaterialSizeDistributionMaterialID", kByMaterial}};

constexpr std::string_view kUserAccountComment =
    "The users who may edit the database through the web server (qxmat users): each name\n"
    "with its password's Argon2id hash (the encoded text of libsodium's crypto_pwhash_str,\n"
    "which carries its salt and limits) and the times, in UTC, it was added and last\n"
    "changed. A database made before users were kept gets the table with its first user.";
// UserName is spelled out member by member because textColumn cannot mark a column as required,
// and the key of this table must have a value.
constexpr Column kUserAccountColumns[] = {
    {"UserName", Text, kTextLength, true},
    textColumn("PasswordHash"),
    textColumn("Created"),
    textColumn("Changed"),
};
constexpr Names kUserAccountKey = {"UserName"};

// The identity follows from the key: IntegerKey where the database can number the rows by one
// integer column, PrimaryKey where the key is a pair or a text, as in the property tables and
// UserAccount.
constexpr Table kMaterialsTables[] = {
    {"Material",
     "The material master rows of every material class. [Class] names the class of the\n"
     "external property product (\"Velora Pure Components\", \"Velora Inorganics\",\n"
     "\"Velora Solids\"); null or any other text is a plain material.",
     kMaterialColumns, RowIdentity::IntegerKey, kMaterialKey, kMaterialIndexes},
    propertyTable("ActualMaterialProperty",
                  "The property rows, one table per material class; \"PrimaryKey\" is\n"
                  "([MaterialID], [MaterialPropertyID])."),
    propertyTable("PureCompsAMP"),
    propertyTable("InorganicsAMP"),
    propertyTable("SolidsAMP"),
    {"MixtureComponent", "The components of a mixture, in mixture order.", kMixtureComponentColumns,
     RowIdentity::IntegerKey, kMixtureComponentKey, kMixtureComponentIndexes},
    {"MaterialSizeDistribution", "The particle size intervals of a material, in interval order.",
     kMaterialSizeDistributionColumns, RowIdentity::IntegerKey, kMaterialSizeDistributionKey,
     kMaterialSizeDistributionIndexes},
    {"UserAccount",
     kUserAccountComment,
     kUserAccountColumns,
     RowIdentity::PrimaryKey,
     kUserAccountKey,
     {}},
};

// Tables that databases made before them lack: the kind of such a database is told by its
// other tables, and a copy takes them only where the source has them.
constexpr std::string_view kTablesAddedLater[] = {"UserAccount"};

// The master row of a material as the common queries show it.
constexpr Names kCommonColumns = {
    "Alias",
    "AvailablePressure",
    "AvailablePressureUOM",
    "AvailableTemperature",
    "AvailableTemperatureUOM",
    "CASCode",
    "Class",
    "Comments",
    "CompanyCode",
    "Cost",
    "CostUOM",
    "DataSource",
    "Description",
    "MaterialID",
    "MaterialName",
    "MaterialTypeID",
    "MSDSCode",
    "PurchasingCode",
    "SafetyNote",
    "SAPCode",
    "WhoEntered",
    "RuntimeParamLookup",
};
constexpr Names kByMaterialID = {"MaterialID"};

// A common query: the materials of one class (every material for an empty class). Every
// common query writes through to [Material]; a row added through a class query belongs to
// that class unless it names a class itself.
constexpr View commonQuery(std::string_view name, std::string_view materialClass,
                           std::string_view comment = {}) {
    // The class does two jobs. It selects the rows the view shows, and it is the class given to a
    // row inserted through the view with [Class] null; without that, such a row would not appear
    // in the view it was added through.
    return {name,          comment, "Material", kCommonColumns, {"Class", materialClass},
            kByMaterialID, true};
}

// The row number is not shown, so these five names are the full list the mixture record set must
// match.
constexpr Names kMixtureColumns = {"MaterialID", "ComponentID", "Phase", "Amount", "AmountUOM"};
// Sorts by a column that the view does not show. Within a mixture this keeps the order in which
// components were added: sample material 24 lists components 7, 8 and 6, where sorting by
// ComponentID would give 6, 7 and 8.
constexpr Names kMixtureOrder = {"MaterialID", "MixtureComponentID"};
constexpr Names kSizeDistributionColumns = {"MaterialID", "Phase",        "LowerLimit",
                                            "UpperLimit", "MassFraction", "IntervalUOM"};
// Works the same way for size intervals, which come back in the order they were added and not
// sorted by their limits.
constexpr Names kSizeDistributionOrder = {"MaterialID", "SizeIntervalID"};

// The last member turns on writing through. The mixture and size distribution views leave it out
// and so are read-only; the four common queries set it.
constexpr View kMaterialsViews[] = {
    {"QryMaterialCommonSet",
     "The common queries: the 22 master columns, one row per material of the class. The plain\n"
     "query lists every material; each class query lists the materials of its class.",
     "Material",
     kCommonColumns,
     {},
     kByMaterialID,
     true},
    commonQuery("qryMaterialCommonPureComponent", "Velora Pure Components"),
    commonQuery("qryMaterialCommonInorganic", "Velora Inorganics"),
    commonQuery("qryMaterialCommonSolid", "Velora Solids"),
    {"QryMixtureForMixtureID",
     "The components of a mixture (parameter \"pMaterialID\": the mixture) and the size\n"
     "intervals of a material (parameter \"pMaterialID\": the material). Read-only.",
     "MixtureComponent",
     kMixtureColumns,
     {},
     kMixtureOrder},
    {"QrySizeDistributionForMaterialID",
     {},
     "MaterialSizeDistribution",
     kSizeDistributionColumns,
     {},
     kSizeDistributionOrder},
};

// The only definition with views, and so the only one with a fourth text, which explains the
// triggers.
constexpr Definition kMaterials = {
    kMaterialsComment, kMaterialsTables, kMaterialsViews,
    "Writing through the common queries: each has INSTEAD OF INSERT, UPDATE and DELETE\n"
    "triggers that do the same on [Material], row by [MaterialID]; an insert that leaves\n"
    "[Class] null gives the new row the class of the query."};

// ---- The project database

constexpr Column kPreferredModelColumns[] = {textColumn("PhysicalProperty"),
                                             textColumn("ModelName")};
// No key and no index: the same property may occur in more than one row, and the lookup takes the
// first match.
constexpr Table kProjectTables[] = {
    {"PREFER-PhysicalPropertyModels", {}, kPreferredModelColumns, RowIdentity::Implicit, {}, {}}};

constexpr Definition kProject = {
    "The project database: the project's choice of physical-property model for each\n"
    "physical property (\"Liquid Mixture Density\" -> a model name). Properties are looked up\n"
    "without regard to case and the first row that matches wins, so the table takes any\n"
    "rows the host writes; rows keep the order they were added in.",
    kProjectTables,
    {},
    {}};

// ---- A step database

constexpr Column kCellTypeColumns[] = {integerColumn("ID"), integerColumn("CellID"),
                                       textColumn("CellPhase")};
constexpr Names kCellTypeKey = {"ID"};
constexpr Names kCellIDIndex = {"CellID"};
// ID only numbers the rows; the cell material is in CellID, so the index is on that column.
// Nothing here makes CellID unique.
constexpr Index kCellTypeIndexes[] = {{"CellID", kCellIDIndex}};
constexpr Table kStepTables[] = {
    {"CellType", {}, kCellTypeColumns, RowIdentity::IntegerKey, kCellTypeKey, kCellTypeIndexes}};

constexpr Definition kStep = {
    "A step database: the cell phase (\"cell1\" or \"cell2\") of each cell material of the step.",
    kStepTables,
    {},
    {}};

// ---- The results database

constexpr Column kThermodynamicPhaseColumns[] = {
    integerColumn("PhaseID"),
    integerColumn("StreamID"),
    integerColumn("UtilityID"),
    integerColumn("ContentsID"),
    textColumn("Phase"),
    realColumn("MolarPhaseFraction"),
    realColumn("MassPhaseFraction"),
    realColumn("VolumePhaseFraction"),
    integerColumn("AirEmissionID"),
};
// Belongs with NeverReusedKey below. Component and interval rows refer to a phase by this number
// alone, so if the number of a deleted phase were given out again, rows left behind under it would
// read as those of the new phase.
constexpr Names kPhaseKey = {"PhaseID"};

// PhaseID is the one required column, since a component row without it would belong to no phase;
// the fractions may be null.
constexpr Column kPhaseComponentsColumns[] = {
    requiredInteger("PhaseID"),   realColumn("MoleFraction"),   realColumn("MassFraction"),
    realColumn("VolumeFraction"), integerColumn("ComponentID"),
};
constexpr Names kByPhase = {"PhaseID"};
constexpr Index kPhaseComponentsIndexes[] = {{"PhaseComponentsPhaseID", kByPhase}};

// The name ends in OfPhase because kSizeDistributionColumns is already the column list of the
// materials view. The rows here hang on a phase and carry no material or phase text.
constexpr Column kSizeDistributionColumnsOfPhase[] = {
    requiredInteger("PhaseID"), realColumn("LowerLimit"),  realColumn("UpperLimit"),
    realColumn("MassFraction"), textColumn("IntervalUOM"),
};
constexpr Index kSizeDistributionIndexes[] = {{"SizeDistributionPhaseID", kByPhase}};

// The build check looks a table up by name through all four definitions and takes the first match,
// with results last. A table name must therefore not repeat one from another database, or its
// record set would be compared with the wrong table.
constexpr Table kResultsTables[] = {
    {"ThermodynamicPhase",
     {},
     kThermodynamicPhaseColumns,
     RowIdentity::NeverReusedKey,
     kPhaseKey,
     {}},
    {"PhaseComponents",
     {},
     kPhaseComponentsColumns,
     RowIdentity::Implicit,
     {},
     kPhaseComponentsIndexes},
    {"SizeDistribution",
     {},
     kSizeDistributionColumnsOfPhase,
     RowIdentity::Implicit,
     {},
     kSizeDistributionIndexes},
};

// There are no views here, so the record sets of the results database are checked against the
// tables themselves, in the column order given above.
constexpr Definition kResults = {
    "The results database: the written compositions of materials. One [ThermodynamicPhase]\n"
    "row per written phase (its [PhaseID] assigned by the database, never reused), and per\n"
    "phase its component rows and size-interval rows. Exactly one owner column of a phase\n"
    "row is set: [StreamID], [UtilityID], [ContentsID] or [AirEmissionID].",
    kResultsTables,
    {},
    {}};

}  // namespace qxm::schema::tables
