-- The sample project's choice of physical-property model: liquid mixtures take their
-- density from the Rackett equation.

INSERT INTO [PREFER-PhysicalPropertyModels] ([PhysicalProperty], [ModelName])
VALUES ('Liquid Mixture Density', 'Rackett');
