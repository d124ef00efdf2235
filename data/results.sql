-- The results database: the written compositions of materials. One [ThermodynamicPhase]
-- row per written phase (its [PhaseID] assigned by the database, never reused), and per
-- phase its component rows and size-interval rows. Exactly one owner column of a phase
-- row is set: [StreamID], [UtilityID], [ContentsID] or [AirEmissionID].

CREATE TABLE [ThermodynamicPhase] (
    [PhaseID] INTEGER PRIMARY KEY AUTOINCREMENT,
    [StreamID] INTEGER,
    [UtilityID] INTEGER,
    [ContentsID] INTEGER,
    [Phase] VARCHAR(255),
    [MolarPhaseFraction] REAL,
    [MassPhaseFraction] REAL,
    [VolumePhaseFraction] REAL,
    [AirEmissionID] INTEGER
);

CREATE TABLE [PhaseComponents] (
    [PhaseID] INTEGER NOT NULL,
    [MoleFraction] REAL,
    [MassFraction] REAL,
    [VolumeFraction] REAL,
    [ComponentID] INTEGER
);
CREATE INDEX [PhaseComponentsPhaseID] ON [PhaseComponents] ([PhaseID]);

CREATE TABLE [SizeDistribution] (
    [PhaseID] INTEGER NOT NULL,
    [LowerLimit] REAL,
    [UpperLimit] REAL,
    [MassFraction] REAL,
    [IntervalUOM] VARCHAR(255)
);
CREATE INDEX [SizeDistributionPhaseID] ON [SizeDistribution] ([PhaseID]);
