/*
 * Holds the rows of a small sample project as compile-time constants and hands out the set that
 * belongs to a kind of database. Each block of rows joins an optional comment, a table name, a
 * column list and one flat list of values. The blocks of a database and a heading comment form a
 * Data, and sampleRows picks the Data. For the materials database, hand-written blocks stand
 * before and after the generated ones. Identifiers tie the blocks together: the mixtures and the
 * cell material, 20 to 25, draw their components from materials 1 to 19.
 */
#include "SampleRows.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "SampleComponentRows.h"

// The sample project's rows, each value as its SQL text spelled it: a real keeps its
// decimal spelling, so that each engine reads the literal as it always has.
namespace qxm::schema {
namespace {

// The lists of rows one after the other, in one list.
template <std::size_t... Sizes>
constexpr std::array<Rows, (Sizes + ...)> joined(const std::array<Rows, Sizes>&... lists) {
    // The sum of the list sizes is the exact room needed, so no empty entry is left over: five
    // blocks in kMaterialsFirst, n generated ones and four in kMaterialsLast make 9 + n.
    std::array<Rows, (Sizes + ...)> all{};
    // Marks where the next list goes. The fold below runs from left to right and each copy returns
    // the end of what it wrote, so the first list fills entries 0 to 4 and the generated blocks
    // start at entry 5.
    auto next = all.begin();
    ((next = std::ranges::copy(lists, next).out), ...);
    return all;
}

// One row of a table per line.
// clang-format off
// ---- The materials database

constexpr std::string_view kMaterialColumns[] = {"MaterialID", "MaterialName", "Alias", "MaterialTypeID", "CASCode", "DataSource"};
// Begins with the same four columns as the list above but leaves out CASCode and DataSource, so
// the mixtures and the cell material get no value there. In the same way, the pure components get
// no available state, cost or description.
constexpr std::string_view kMaterialColumns1[] = {"MaterialID", "MaterialName", "Alias", "MaterialTypeID", "AvailableTemperature", "AvailableTemperatureUOM", "AvailablePressure", "AvailablePressureUOM", "Cost", "CostUOM", "Description"};
// MixtureComponentID is left out on purpose of the key: the database numbers the rows as they are
// added, and that number is what later keeps the components in mixture order.
constexpr std::string_view kMixtureComponentColumns[] = {"MaterialID", "ComponentID", "Phase", "Amount", "AmountUOM"};
// SizeIntervalID is left out in the same way, so the order of the rows below becomes the order of
// the intervals.
constexpr std::string_view kMaterialSizeDistributionColumns[] = {"MaterialID", "Phase", "LowerLimit", "UpperLimit", "MassFraction", "IntervalUOM"};

// The values form one flat list, and only the column count marks where a row ends: 19 rows of 6
// columns are 114 values. A value left out would shift every later one into the wrong column, so
// an absent value needs null(), as for the CASCode of material 18.
constexpr Value kMaterialsRows1[] = {
    integer(1), text("Water"), text("H2O"), integer(1), text("7732-18-5"), text("ChemSep 8.3"),
    integer(2), text("Ethanol"), text("EtOH"), integer(1), text("64-17-5"), text("ChemSep 8.3"),
    integer(3), text("Nitrogen"), text("N2"), integer(1), text("7727-37-9"), text("ChemSep 8.3"),
    integer(4), text("Sodium chloride"), text("NaCl"), integer(1), text("7647-14-5"), text("CRC Handbook of Chemistry and Physics; NIST-JANAF"),
    integer(5), text("Methanol"), text("MeOH"), integer(1), text("67-56-1"), text("ChemSep 8.3"),
    integer(6), text("Acetone"), text("C3H6O"), integer(1), text("67-64-1"), text("ChemSep 8.3"),
    integer(7), text("Toluene"), text("C7H8"), integer(1), text("108-88-3"), text("ChemSep 8.3"),
    integer(8), text("n-Hexane"), text("C6H14"), integer(1), text("110-54-3"), text("ChemSep 8.3"),
    integer(9), text("Oxygen"), text("O2"), integer(1), text("7782-44-7"), text("ChemSep 8.3"),
    integer(10), text("Carbon dioxide"), text("CO2"), integer(1), text("124-38-9"), text("ChemSep 8.3"),
    integer(11), text("Ammonia"), text("NH3"), integer(1), text("7664-41-7"), text("ChemSep 8.3"),
    integer(12), text("Acetic acid"), text("AcOH"), integer(1), text("64-19-7"), text("ChemSep 8.3"),
    integer(13), text("Glycerol"), text("C3H8O3"), integer(1), text("56-81-5"), text("ChemSep 8.3"),
    integer(14), text("Benzene"), text("C6H6"), integer(1), text("71-43-2"), text("ChemSep 8.3"),
    integer(15), text("Methane"), text("CH4"), integer(1), text("74-82-8"), text("ChemSep 8.3"),
    integer(16), text("Argon"), text("Ar"), integer(1), text("7440-37-1"), text("ChemSep 8.3"),
    integer(17), text("Glucose"), text("C6H12O6"), integer(1), text("50-99-7"), text("CRC Handbook of Chemistry and Physics; NIST Chemistry WebBook"),
    integer(18), text("Dry cell mass"), text("CH1.8O0.5N0.2"), integer(1), null(), text("Doran, Bioprocess Engineering Principles"),
    integer(19), text("Process water"), text("PW"), integer(1), text("7732-18-5"), text("Water (material 1)"),
};
// Eleven values to a row. A material without a cost has null() for both the amount and its unit,
// as materials 21, 23 and 25 do.
constexpr Value kMaterialsRows2[] = {
    integer(20), text("Aqueous ethanol"), text("EtOH 40 wt%"), integer(2), integer(25), text("C"), integer(1), text("atm"), real("0.45"), text("USD/kg"), text("40 % ethanol by mass"),
    integer(21), text("Air"), text("Air"), integer(2), integer(20), text("C"), integer(1), text("atm"), null(), null(), text("dry air, by volume"),
    integer(22), text("Brine with salt crystals"), text("Brine"), integer(2), integer(25), text("C"), integer(1), text("atm"), real("0.05"), text("USD/kg"), text("water with 20 % undissolved salt"),
    integer(23), text("Fermentation broth"), text("Broth"), integer(2), integer(30), text("C"), integer(1), text("atm"), null(), null(), text("glucose partly fermented to ethanol"),
    integer(24), text("Solvent blend"), text("Blend"), integer(2), integer(25), text("C"), integer(1), text("atm"), real("1.2"), text("USD/lb"), text("toluene, n-hexane and acetone"),
    integer(25), text("Yeast cells"), text("Yeast"), integer(3), integer(30), text("C"), integer(1), text("atm"), null(), null(), text("wet yeast: 70 % water, 30 % dry cell mass"),
};
// Amounts are relative to their own mixture and need not add up to 1 or 100: the parts of material
// 20 give 60 + 40 = 100 kg, those of air 0.7808 + 0.2095 + 0.0093 + 0.0004 = 1 lbmole, and those
// of the blend 2 + 3 + 1 = 6 lb. Brine has 200 g of solid in 1000 g, the 20 % its description
// states. Whole amounts use integer() although the Amount column is real, because the literal
// follows the spelling and not the column type.
constexpr Value kMaterialsRows3[] = {
    integer(20), integer(1), text("Liquid"), integer(60), text("kg"),
    integer(20), integer(2), text("Liquid"), integer(40), text("kg"),
    integer(21), integer(3), text("Gas"), real("0.7808"), text("lbmole"),
    integer(21), integer(9), text("Gas"), real("0.2095"), text("lbmole"),
    integer(21), integer(16), text("Gas"), real("0.0093"), text("lbmole"),
    integer(21), integer(10), text("Gas"), real("0.0004"), text("lbmole"),
    integer(22), integer(1), text("Liquid1"), integer(800), text("g"),
    integer(22), integer(4), text("Solid"), integer(200), text("g"),
    integer(23), integer(19), text("Liquid1"), integer(90), text("kg"),
    integer(23), integer(17), text("Liquid1"), integer(5), text("kg"),
    integer(23), integer(2), text("Liquid1"), integer(4), text("kg"),
    integer(23), integer(10), text("Gas"), integer(1), text("kg"),
    integer(24), integer(7), text("Liquid1"), integer(2), text("lb"),
    integer(24), integer(8), text("Liquid1"), integer(3), text("lb"),
    integer(24), integer(6), text("Liquid1"), integer(1), text("lb"),
    integer(25), integer(1), text("Cell1"), real("0.7"), text("kg"),
    integer(25), integer(18), text("Cell1"), real("0.3"), text("kg"),
};
// Each interval starts where the one before it ends, from 0 to 500 micron without a gap, and the
// mass fractions add up to 0.1 + 0.3 + 0.4 + 0.2 = 1. The phase text matches the one sodium
// chloride has in the components of material 22, so both must change together.
constexpr Value kMaterialsRows4[] = {
    integer(22), text("Solid"), integer(0), integer(50), real("0.1"), text("micron"),
    integer(22), text("Solid"), integer(50), integer(100), real("0.3"), text("micron"),
    integer(22), text("Solid"), integer(100), integer(200), real("0.4"), text("micron"),
    integer(22), text("Solid"), integer(200), integer(500), real("0.2"), text("micron"),
};
// A property row is material, property, double, unit, text and integer. This one fills just the
// text, so the other three value columns are null.
constexpr Value kMaterialsRows5[] = {
    integer(2), integer(4), null(), null(), text("VOC"), null(),
};
// Properties 38 and 39 hold an element's atomic number in the integer column, and the property ten
// higher holds its count in the double column: 38 is 11 (sodium) with 48 as 1, and 39 is 17
// (chlorine) with 49 as 1. This block has to stay first in kMaterialsLast, since its comment
// points to the heat capacity ranges in the block above it.
constexpr Value kMaterialsRows6[] = {
    integer(4), integer(1), real("58.443"), null(), null(), null(),  // molecular weight, kg/kmol
    integer(4), integer(30), null(), null(), text("Solid"), null(),  // phase
    integer(4), integer(35), integer(1738), text("K"), null(), null(),
    integer(4), integer(36), real("1073.8"), text("K"), null(), null(),
    integer(4), integer(38), null(), null(), null(), integer(11),
    integer(4), integer(48), integer(1), null(), null(), null(),
    integer(4), integer(39), null(), null(), null(), integer(17),
    integer(4), integer(49), integer(1), null(), null(), null(),
    integer(4), integer(114), integer(2165), text("kg/Cubic m"), null(), null(),  // fixed solid density
    integer(4), integer(396), integer(-411150000), text("J/kmole"), null(), null(),  // solid heat of formation
    integer(4), integer(397), integer(-384140000), text("J/kmole"), null(), null(),  // solid Gibbs energy of formation
};
// The element pairs run on to 40 and 50 here: 6 with 6, 1 with 12 and 8 with 6 spell C6H12O6. The
// molecular weight has to agree with them: 6 x 12.011 + 12 x 1.008 + 6 x 15.999 = 180.156.
constexpr Value kMaterialsRows7[] = {
    integer(17), integer(1), real("180.156"), null(), null(), null(),  // molecular weight, kg/kmol
    integer(17), integer(30), null(), null(), text("Solid"), null(),  // phase
    integer(17), integer(36), real("419.15"), text("K"), null(), null(),  // melting point
    integer(17), integer(38), null(), null(), null(), integer(6),
    integer(17), integer(48), integer(6), null(), null(), null(),
    integer(17), integer(39), null(), null(), null(), integer(1),
    integer(17), integer(49), integer(12), null(), null(), null(),
    integer(17), integer(40), null(), null(), null(), integer(8),
    integer(17), integer(50), integer(6), null(), null(), null(),
    integer(17), integer(71), real("218.6"), text("KJ/kmole-K"), null(), null(),  // fixed heat capacity
    integer(17), integer(114), integer(1540), text("kg/Cubic m"), null(), null(),  // fixed solid density
    integer(17), integer(396), integer(-1273300000), text("J/kmole"), null(), null(),  // solid heat of formation
};
// Counts may be fractions, which is why they sit in the double column: carbon 1, hydrogen 1.8,
// oxygen 0.5 and nitrogen 0.2. With these the weight is about 12.011 + 1.814 + 8.000 + 2.801 =
// 24.6, so a change to the formula calls for a new weight.
constexpr Value kMaterialsRows8[] = {
    integer(18), integer(1), real("24.6"), null(), null(), null(),  // molecular weight, kg/kmol
    integer(18), integer(30), null(), null(), text("Solid"), null(),  // phase
    integer(18), integer(38), null(), null(), null(), integer(6),
    integer(18), integer(48), integer(1), null(), null(), null(),
    integer(18), integer(39), null(), null(), null(), integer(1),
    integer(18), integer(49), real("1.8"), null(), null(), null(),
    integer(18), integer(40), null(), null(), null(), integer(8),
    integer(18), integer(50), real("0.5"), null(), null(), null(),
    integer(18), integer(41), null(), null(), null(), integer(7),
    integer(18), integer(51), real("0.2"), null(), null(), null(),
};
// The integer 1 is the MaterialID of water. Material 19 has no weight, phase or element rows of
// its own here, so water's values are kept in one place.
constexpr Value kMaterialsRows9[] = {
    integer(19), integer(469), null(), null(), null(), integer(1),
};

// The materials, their mixtures' components and size distributions, and the property rows
// that come before the ChemSep compounds'.
constexpr auto kMaterialsFirst = std::to_array<Rows>({
    {"Kinds ([MaterialTypeID]): 1 a pure component, 2 a mixture, 3 a cell material.",
     "Material", kMaterialColumns, kMaterialsRows1},
    {"Mixtures and the cell material, with the temperature and pressure at which they are\n"
     "available and a cost.",
     "Material", kMaterialColumns1, kMaterialsRows2},
    {"The components of the mixtures and of the cell material, in user units. The phase texts\n"
     "are those users write (\"Liquid\", \"Liquid1\", \"Gas\", \"Solid\", \"Cell1\").",
     "MixtureComponent", kMixtureComponentColumns, kMaterialsRows3},
    {"The particle size distribution of the salt crystals of the brine, by sieve interval.",
     "MaterialSizeDistribution", kMaterialSizeDistributionColumns, kMaterialsRows4},
    {"Regulatory categories (properties 4 to 13, in the text value): ethanol is a volatile\n"
     "organic compound.",
     "ActualMaterialProperty", sample::kPropertyColumns, kMaterialsRows5},
});

// The property rows of the pure components that are not from ChemSep, after the generated
// ones.
constexpr auto kMaterialsLast = std::to_array<Rows>({
    {"Sodium chloride: a solid with a fixed density (handbook values at 298.15 K); its heat\n"
     "capacity comes from the inorganic ranges of the block above",
     "ActualMaterialProperty", sample::kPropertyColumns, kMaterialsRows6},
    {"Glucose (alpha-D-glucose): a solid with a fixed density and heat capacity at 298.15 K.",
     "ActualMaterialProperty", sample::kPropertyColumns, kMaterialsRows7},
    {"Dry cell mass: the average elemental formula of microbial biomass, CH1.8O0.5N0.2, per\n"
     "carbon mole. Its density and heat capacity are the library's defaults.",
     "ActualMaterialProperty", sample::kPropertyColumns, kMaterialsRows8},
    {"Process water takes every property of water: its row 469 names the component whose rows\n"
     "are read, and results name that component too.",
     "ActualMaterialProperty", sample::kPropertyColumns, kMaterialsRows9},
});

// The ChemSep compounds' rows and sodium chloride's heat capacity ranges are written by
// tools/sample-data/generate-sample-components.py (SampleComponentRows.h), the rest by hand.
constexpr auto kMaterialsRows = joined(kMaterialsFirst, sample::kComponentRows, kMaterialsLast);

// The numbers in this text are typed by hand and have to follow the rows: 15 + 1 + 1 + 1 + 1 + 5 +
// 1 = 25 materials, the highest MaterialID above.
constexpr std::string_view kMaterialsComment =
    "Sample materials for the materials database (load after the schema, data/materials.sql):\n"
    "fifteen components from the ChemSep pure-component database, sodium chloride, glucose and\n"
    "a dry cell mass from handbook values, a component that takes its data from water, five\n"
    "mixtures (one with a particle size distribution) and a cell material. Sources and the\n"
    "mapping of ChemSep's correlations onto property identifiers are in data/README.md. The\n"
    "rows of the ChemSep compounds and sodium chloride's heat capacity ranges were written by\n"
    "tools/sample-data/generate-sample-components.py, the rest by hand.";

// ---- The project database

constexpr std::string_view kPREFERPhysicalPropertyModelsColumns[] = {"PhysicalProperty", "ModelName"};

// The first text is the key by which the model is looked up, without regard to case, so a reworded
// property name would no longer be found.
constexpr Value kProjectRows1[] = {
    text("Liquid Mixture Density"), text("Rackett"),
};

// The empty braces mean that the block has no comment of its own; the heading comment of the
// database says enough for a single row. The hyphen in the table name makes it an identifier that
// SQL accepts only when quoted.
constexpr Rows kProjectRows[] = {
    {{},
     "PREFER-PhysicalPropertyModels", kPREFERPhysicalPropertyModelsColumns, kProjectRows1},
};

constexpr std::string_view kProjectComment =
    "The sample project's choice of physical-property model: liquid mixtures take their\n"
    "density from the Rackett equation.";

// ---- The step database

constexpr std::string_view kCellTypeColumns[] = {"ID", "CellID", "CellPhase"};

// CellID 25 refers to the yeast in the materials database. The link crosses two databases, so
// renumbering that material means changing this row too. The phase is spelled as in the step
// schema, in lower case, whereas the component rows of the yeast say "Cell1".
constexpr Value kStepRows1[] = {
    integer(1), integer(25), text("cell1"),
};

constexpr Rows kStepRows[] = {
    {{},
     "CellType", kCellTypeColumns, kStepRows1},
};

// Names material 25 in words, so it has to change together with the CellID above.
constexpr std::string_view kStepComment =
    "The sample project's step 1: the yeast cells (material 25) grow in the first cell phase.";

// clang-format on

constexpr Data kMaterials = {kMaterialsComment, kMaterialsRows};
constexpr Data kProject = {kProjectComment, kProjectRows};
constexpr Data kStep = {kStepComment, kStepRows};

}  // namespace

// The pointer leads to a constant with static storage: it stays valid for the whole run and the
// caller must not free it. A null result is a normal answer, so test it before use.
const Data* sampleRows(DatabaseKind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when a kind is added.
    switch (kind) {
        case DatabaseKind::Materials:
            return &kMaterials;
        case DatabaseKind::Project:
            return &kProject;
        case DatabaseKind::Step:
            return &kStep;
        case DatabaseKind::Results:
            return nullptr;
    }
    // Reached only when kind holds a number that is none of the enumerators; without it such a
    // call would run off the end of the function, which is undefined.
    return nullptr;
}

}  // namespace qxm::schema
