-- The project database: the project's choice of physical-property model for each
-- physical property ("Liquid Mixture Density" -> a model name). Properties are looked up
-- without regard to case and the first row that matches wins, so the table takes any
-- rows the host writes; rows keep the order they were added in.

CREATE TABLE [PREFER-PhysicalPropertyModels] (
    [PhysicalProperty] VARCHAR(255),
    [ModelName] VARCHAR(255)
);
