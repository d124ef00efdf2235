-- The project database: the project's choice of physical-property model for each
-- physical property ("Liquid Mixture Density" -> a model name). Property names are unique
-- without regard to case, as they are looked up. Rows keep the order they were added in.
CREATE TABLE [PREFER-PhysicalPropertyModels] (
    [PhysicalProperty] VARCHAR(255) NOT NULL COLLATE NOCASE,
    [ModelName] VARCHAR(255),
    PRIMARY KEY ([PhysicalProperty])
);
