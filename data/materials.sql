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

-- The users who may edit the database through the web server (qxmat users): each name
-- with its password's Argon2id hash (the encoded text of libsodium's crypto_pwhash_str,
-- which carries its salt and limits) and the times, in UTC, it was added and last
-- changed. A database made before users were kept gets the table with its first user.
CREATE TABLE [UserAccount] (
    [UserName] VARCHAR(255) NOT NULL,
    [PasswordHash] VARCHAR(255),
    [Created] VARCHAR(255),
    [Changed] VARCHAR(255),
    PRIMARY KEY ([UserName])
) WITHOUT ROWID;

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

-- The components of a mixture (parameter "pMaterialID": the mixture) and the size
-- intervals of a material (parameter "pMaterialID": the material). Read-only.
CREATE VIEW [QryMixtureForMixtureID] AS
SELECT [MaterialID], [ComponentID], [Phase], [Amount], [AmountUOM]
FROM [MixtureComponent] ORDER BY [MaterialID], [MixtureComponentID];

CREATE VIEW [QrySizeDistributionForMaterialID] AS
SELECT [MaterialID], [Phase], [LowerLimit], [UpperLimit], [MassFraction], [IntervalUOM]
FROM [MaterialSizeDistribution] ORDER BY [MaterialID], [SizeIntervalID];

-- Writing through the common queries: each has INSTEAD OF INSERT, UPDATE and DELETE
-- triggers that do the same on [Material], row by [MaterialID]; an insert that leaves
-- [Class] null gives the new row the class of the query.
CREATE TRIGGER [QryMaterialCommonSet_Insert] INSTEAD OF INSERT ON [QryMaterialCommonSet]
BEGIN
    INSERT INTO [Material] ([Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature], [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost], [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID], [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup])
    VALUES (NEW.[Alias], NEW.[AvailablePressure], NEW.[AvailablePressureUOM], NEW.[AvailableTemperature], NEW.[AvailableTemperatureUOM], NEW.[CASCode], NEW.[Class], NEW.[Comments], NEW.[CompanyCode], NEW.[Cost], NEW.[CostUOM], NEW.[DataSource], NEW.[Description], NEW.[MaterialID], NEW.[MaterialName], NEW.[MaterialTypeID], NEW.[MSDSCode], NEW.[PurchasingCode], NEW.[SafetyNote], NEW.[SAPCode], NEW.[WhoEntered], NEW.[RuntimeParamLookup]);
END;
CREATE TRIGGER [QryMaterialCommonSet_Update] INSTEAD OF UPDATE ON [QryMaterialCommonSet]
BEGIN
    UPDATE [Material] SET [Alias] = NEW.[Alias], [AvailablePressure] = NEW.[AvailablePressure], [AvailablePressureUOM] = NEW.[AvailablePressureUOM], [AvailableTemperature] = NEW.[AvailableTemperature], [AvailableTemperatureUOM] = NEW.[AvailableTemperatureUOM], [CASCode] = NEW.[CASCode], [Class] = NEW.[Class], [Comments] = NEW.[Comments], [CompanyCode] = NEW.[CompanyCode], [Cost] = NEW.[Cost], [CostUOM] = NEW.[CostUOM], [DataSource] = NEW.[DataSource], [Description] = NEW.[Description], [MaterialID] = NEW.[MaterialID], [MaterialName] = NEW.[MaterialName], [MaterialTypeID] = NEW.[MaterialTypeID], [MSDSCode] = NEW.[MSDSCode], [PurchasingCode] = NEW.[PurchasingCode], [SafetyNote] = NEW.[SafetyNote], [SAPCode] = NEW.[SAPCode], [WhoEntered] = NEW.[WhoEntered], [RuntimeParamLookup] = NEW.[RuntimeParamLookup]
    WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [QryMaterialCommonSet_Delete] INSTEAD OF DELETE ON [QryMaterialCommonSet]
BEGIN
    DELETE FROM [Material] WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonPureComponent_Insert] INSTEAD OF INSERT ON [qryMaterialCommonPureComponent]
BEGIN
    INSERT INTO [Material] ([Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature], [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost], [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID], [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup])
    VALUES (NEW.[Alias], NEW.[AvailablePressure], NEW.[AvailablePressureUOM], NEW.[AvailableTemperature], NEW.[AvailableTemperatureUOM], NEW.[CASCode], coalesce(NEW.[Class], 'Velora Pure Components'), NEW.[Comments], NEW.[CompanyCode], NEW.[Cost], NEW.[CostUOM], NEW.[DataSource], NEW.[Description], NEW.[MaterialID], NEW.[MaterialName], NEW.[MaterialTypeID], NEW.[MSDSCode], NEW.[PurchasingCode], NEW.[SafetyNote], NEW.[SAPCode], NEW.[WhoEntered], NEW.[RuntimeParamLookup]);
END;
CREATE TRIGGER [qryMaterialCommonPureComponent_Update] INSTEAD OF UPDATE ON [qryMaterialCommonPureComponent]
BEGIN
    UPDATE [Material] SET [Alias] = NEW.[Alias], [AvailablePressure] = NEW.[AvailablePressure], [AvailablePressureUOM] = NEW.[AvailablePressureUOM], [AvailableTemperature] = NEW.[AvailableTemperature], [AvailableTemperatureUOM] = NEW.[AvailableTemperatureUOM], [CASCode] = NEW.[CASCode], [Class] = NEW.[Class], [Comments] = NEW.[Comments], [CompanyCode] = NEW.[CompanyCode], [Cost] = NEW.[Cost], [CostUOM] = NEW.[CostUOM], [DataSource] = NEW.[DataSource], [Description] = NEW.[Description], [MaterialID] = NEW.[MaterialID], [MaterialName] = NEW.[MaterialName], [MaterialTypeID] = NEW.[MaterialTypeID], [MSDSCode] = NEW.[MSDSCode], [PurchasingCode] = NEW.[PurchasingCode], [SafetyNote] = NEW.[SafetyNote], [SAPCode] = NEW.[SAPCode], [WhoEntered] = NEW.[WhoEntered], [RuntimeParamLookup] = NEW.[RuntimeParamLookup]
    WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonPureComponent_Delete] INSTEAD OF DELETE ON [qryMaterialCommonPureComponent]
BEGIN
    DELETE FROM [Material] WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonInorganic_Insert] INSTEAD OF INSERT ON [qryMaterialCommonInorganic]
BEGIN
    INSERT INTO [Material] ([Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature], [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost], [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID], [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup])
    VALUES (NEW.[Alias], NEW.[AvailablePressure], NEW.[AvailablePressureUOM], NEW.[AvailableTemperature], NEW.[AvailableTemperatureUOM], NEW.[CASCode], coalesce(NEW.[Class], 'Velora Inorganics'), NEW.[Comments], NEW.[CompanyCode], NEW.[Cost], NEW.[CostUOM], NEW.[DataSource], NEW.[Description], NEW.[MaterialID], NEW.[MaterialName], NEW.[MaterialTypeID], NEW.[MSDSCode], NEW.[PurchasingCode], NEW.[SafetyNote], NEW.[SAPCode], NEW.[WhoEntered], NEW.[RuntimeParamLookup]);
END;
CREATE TRIGGER [qryMaterialCommonInorganic_Update] INSTEAD OF UPDATE ON [qryMaterialCommonInorganic]
BEGIN
    UPDATE [Material] SET [Alias] = NEW.[Alias], [AvailablePressure] = NEW.[AvailablePressure], [AvailablePressureUOM] = NEW.[AvailablePressureUOM], [AvailableTemperature] = NEW.[AvailableTemperature], [AvailableTemperatureUOM] = NEW.[AvailableTemperatureUOM], [CASCode] = NEW.[CASCode], [Class] = NEW.[Class], [Comments] = NEW.[Comments], [CompanyCode] = NEW.[CompanyCode], [Cost] = NEW.[Cost], [CostUOM] = NEW.[CostUOM], [DataSource] = NEW.[DataSource], [Description] = NEW.[Description], [MaterialID] = NEW.[MaterialID], [MaterialName] = NEW.[MaterialName], [MaterialTypeID] = NEW.[MaterialTypeID], [MSDSCode] = NEW.[MSDSCode], [PurchasingCode] = NEW.[PurchasingCode], [SafetyNote] = NEW.[SafetyNote], [SAPCode] = NEW.[SAPCode], [WhoEntered] = NEW.[WhoEntered], [RuntimeParamLookup] = NEW.[RuntimeParamLookup]
    WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonInorganic_Delete] INSTEAD OF DELETE ON [qryMaterialCommonInorganic]
BEGIN
    DELETE FROM [Material] WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonSolid_Insert] INSTEAD OF INSERT ON [qryMaterialCommonSolid]
BEGIN
    INSERT INTO [Material] ([Alias], [AvailablePressure], [AvailablePressureUOM], [AvailableTemperature], [AvailableTemperatureUOM], [CASCode], [Class], [Comments], [CompanyCode], [Cost], [CostUOM], [DataSource], [Description], [MaterialID], [MaterialName], [MaterialTypeID], [MSDSCode], [PurchasingCode], [SafetyNote], [SAPCode], [WhoEntered], [RuntimeParamLookup])
    VALUES (NEW.[Alias], NEW.[AvailablePressure], NEW.[AvailablePressureUOM], NEW.[AvailableTemperature], NEW.[AvailableTemperatureUOM], NEW.[CASCode], coalesce(NEW.[Class], 'Velora Solids'), NEW.[Comments], NEW.[CompanyCode], NEW.[Cost], NEW.[CostUOM], NEW.[DataSource], NEW.[Description], NEW.[MaterialID], NEW.[MaterialName], NEW.[MaterialTypeID], NEW.[MSDSCode], NEW.[PurchasingCode], NEW.[SafetyNote], NEW.[SAPCode], NEW.[WhoEntered], NEW.[RuntimeParamLookup]);
END;
CREATE TRIGGER [qryMaterialCommonSolid_Update] INSTEAD OF UPDATE ON [qryMaterialCommonSolid]
BEGIN
    UPDATE [Material] SET [Alias] = NEW.[Alias], [AvailablePressure] = NEW.[AvailablePressure], [AvailablePressureUOM] = NEW.[AvailablePressureUOM], [AvailableTemperature] = NEW.[AvailableTemperature], [AvailableTemperatureUOM] = NEW.[AvailableTemperatureUOM], [CASCode] = NEW.[CASCode], [Class] = NEW.[Class], [Comments] = NEW.[Comments], [CompanyCode] = NEW.[CompanyCode], [Cost] = NEW.[Cost], [CostUOM] = NEW.[CostUOM], [DataSource] = NEW.[DataSource], [Description] = NEW.[Description], [MaterialID] = NEW.[MaterialID], [MaterialName] = NEW.[MaterialName], [MaterialTypeID] = NEW.[MaterialTypeID], [MSDSCode] = NEW.[MSDSCode], [PurchasingCode] = NEW.[PurchasingCode], [SafetyNote] = NEW.[SafetyNote], [SAPCode] = NEW.[SAPCode], [WhoEntered] = NEW.[WhoEntered], [RuntimeParamLookup] = NEW.[RuntimeParamLookup]
    WHERE [MaterialID] = OLD.[MaterialID];
END;
CREATE TRIGGER [qryMaterialCommonSolid_Delete] INSTEAD OF DELETE ON [qryMaterialCommonSolid]
BEGIN
    DELETE FROM [Material] WHERE [MaterialID] = OLD.[MaterialID];
END;
