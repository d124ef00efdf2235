-- A step database: the cell phase ("cell1" or "cell2") of each cell material of the step.

CREATE TABLE [CellType] (
    [ID] INTEGER PRIMARY KEY,
    [CellID] INTEGER,
    [CellPhase] VARCHAR(255)
);
CREATE INDEX [CellID] ON [CellType] ([CellID]);
