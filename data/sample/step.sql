-- The sample project's step 1: the yeast cells (material 25) grow in the first cell phase.

INSERT INTO [CellType] ([ID], [CellID], [CellPhase])
VALUES (1, 25, 'cell1');
