-- The materials database: one master row per material in [Material], every other value
-- of a material as a property row (material, property identifier, double, unit, text,
-- integer) in the property table of its material class.
--
-- Stored queries are views. A view's parameter "pMaterialID" is applied by the database
-- layer as a condition on the view's [MaterialID] column (-1: every row), so the views
-- themselves take no parameter and any SQL client can read them whole.
--
-- Types: INTEGER columns hold 32-bit signed identifiers and integers, REAL doubles,
-- VARCHAR(255) texts. Null stands for "not set" in every value column.

-- The material master rows of every material class. [Class] names the class of the
-- external property product ("Velora Pure Components", "Velora Inorganics",
-- "Velora Solids"); null or any other text is a plain material.
CREATE TABLE [Material] (
    [MaterialID] INTEGER PRIMARY KEY,
    [MaterialName] VARCHAR(255),
    [Alias] VARCHAR(255),
    [MaterialTypeID] INTEGER,
    [Class] VARCHAR(255),
    [AvailablePressure] REAL,
    [AvailablePressureUOM] VARCHAR(255),
    [AvailableTemperature] REAL,
    [AvailableTemperatureUOM] VARCHAR(255),
    [CASCode] VARCHAR(255),
    [Comments] VARCHAR(255),
    [CompanyCode] VARCHAR(255),
    [Cost] REAL,
    [CostUOM] VARCHAR(255),
    [DataSource] VARCHAR(255),
    [Description] VARCHAR(255),
    [MSDSCode] VARCHAR(255),
    [PurchasingCode] VARCHAR(255),
    [SafetyNote] VARCHAR(255),
    [SAPCode] VARCHAR(255),
    [WhoEntered] VARCHAR(255),
    [RuntimeParamLookup] VARCHAR(255)
);
CREATE INDEX [MaterialName] ON [Material] ([MaterialName]);

-- The property rows, one table per material class; "PrimaryKey" is
-- ([MaterialID], [MaterialPropertyID]).
CREATE TABLE [ActualMaterialProperty] (
    [MaterialID] INTEGER NOT NULL,
    [MaterialPropertyID] INTEGER NOT NULL,
    [DoubleValue] REAL,
    [ValueUOM] VARCHAR(255),
    [TextValue] VARCHAR(255),
    [IntegerValue] INTEGER,
    PRIMARY KEY ([MaterialID], [MaterialPropertyID])
) WITHOUT ROWID;

CREATE TABLE [PureCompsAMP] (
    [MaterialID] INTEGER NOT NULL,
    [MaterialPropertyID] INTEGER NOT NULL,
    [DoubleValue] REAL,
    [ValueUOM] VARCHAR(255),
    [TextValue] VARCHAR(255),
    [IntegerValue] INTEGER,
    PRIMARY KEY ([MaterialID], [MaterialPropertyID])
) WITHOUT ROWID;

CREATE TABLE [InorganicsAMP] (
    [MaterialID] INTEGER NOT NULL,
    [MaterialPropertyID] INTEGER NOT NULL,
    [DoubleValue] REAL,
    [ValueUOM] VARCHAR(255),
    [TextValue] VARCHAR(255),
    [IntegerValue] INTEGER,
    PRIMARY KEY ([MaterialID], [MaterialPropertyID])
) WITHOUT ROWID;

CREATE TABLE [SolidsAMP] (
    [MaterialID] INTEGER NOT NULL,
    [MaterialPropertyID] INTEGER NOT NULL,
    [DoubleValue] REAL,
    [ValueUOM] VARCHAR(255),
    [TextValue] VARCHAR(255),
    [IntegerValue] INTEGER,
    PRIMARY KEY ([MaterialID], [MaterialPropertyID])
) WITHOUT ROWID;

-- The components of a mixture, in mixture order.
CREATE TABLE [MixtureComponent] (
    [MixtureComponentID] INTEGER PRIMARY KEY,
    [MaterialID] INTEGER NOT NULL,
    [ComponentID] INTEGER NOT NULL,
    [Phase] VARCHAR(255),
    [Amount] REAL,
    [AmountUOM] VARCHAR(255)
);
CREATE INDEX [MixtureComponentMaterialID] ON [MixtureComponent] ([MaterialID]);

-- The particle size intervals of a material, in interval order.
CREATE TABLE [MaterialSizeDistribution] (
    [SizeIntervalID] INTEGER PRIMARY KEY,
    [MaterialID] INTEGER NOT NULL,
    [Phase] VARCHAR(255),
    [LowerLimit] REAL,
    [UpperLimit] REAL,
    [MassFraction] REAL,
    [IntervalUOM] VARCHAR(255)
);
CREATE INDEX [MaterialSizeDistributionMaterialID] ON [MaterialSizeDistribution] ([MaterialID]);

-- The common queries: the 22 master columns, one row per material of the class. The plain
-- query lists every material; each class query lists the materials of its class.
CREATE VIEW [QryMaterialCommonSet] AS
SELECT [Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature],
       [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost],
       [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID],
       [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup]
FROM [Material] ORDER BY [MaterialID];

CREATE VIEW [qryMaterialCommonPureComponent] AS
SELECT [Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature],
       [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost],
       [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID],
       [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup]
FROM [Material] WHERE [Class] = 'Velora Pure Components' COLLATE NOCASE ORDER BY [MaterialID];

CREATE VIEW [qryMaterialCommonInorganic] AS
SELECT [Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature],
       [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost],
       [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID],
       [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup]
FROM [Material] WHERE [Class] = 'Velora Inorganics' COLLATE NOCASE ORDER BY [MaterialID];

CREATE VIEW [qryMaterialCommonSolid] AS
SELECT [Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature],
       [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost],
       [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID],
       [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup]
FROM [Material] WHERE [Class] = 'Velora Solids' COLLATE NOCASE ORDER BY [MaterialID];

-- Writing through the common queries: their INSTEAD OF INSERT, UPDATE and DELETE triggers
-- are not written here. qxm::DatabaseSchema generates them from one definition of the
-- views (src/db/SchemaWriteThrough.cpp) and runs them after this script; a new class query
-- is its view here and one line there.

-- The components of a mixture (parameter "pMaterialID": the mixture) and the size
-- intervals of a material (parameter "pMaterialID": the material). Read-only.
CREATE VIEW [QryMixtureForMixtureID] AS
SELECT [MaterialID], [ComponentID], [Phase], [Amount], [AmountUOM]
FROM [MixtureComponent] ORDER BY [MaterialID], [MixtureComponentID];

CREATE VIEW [QrySizeDistributionForMaterialID] AS
SELECT [MaterialID], [Phase], [LowerLimit], [UpperLimit], [MassFraction], [IntervalUOM]
FROM [MaterialSizeDistribution] ORDER BY [MaterialID], [SizeIntervalID];
