-- Sample materials for the materials database (load after the schema, data/materials.sql):
-- water, ethanol and nitrogen from the ChemSep pure-component database, and sodium chloride
-- from handbook values. Sources and the mapping of ChemSep's correlations onto property
-- identifiers are in data/README.md.

INSERT INTO [Material] ([MaterialID], [MaterialName], [Alias], [MaterialTypeID], [CASCode], [DataSource])
VALUES (1, 'Water', 'H2O', 1, '7732-18-5', 'ChemSep 8.3'),
       (2, 'Ethanol', 'EtOH', 1, '64-17-5', 'ChemSep 8.3'),
       (3, 'Nitrogen', 'N2', 1, '7727-37-9', 'ChemSep 8.3'),
       (4, 'Sodium chloride', 'NaCl', 1, '7647-14-5', 'CRC Handbook of Chemistry and Physics');

-- Water (ChemSep 1921)
INSERT INTO [ActualMaterialProperty] VALUES (1, 1, 18.01528, NULL, NULL, NULL);  -- molecular weight, kg/kmol
INSERT INTO [ActualMaterialProperty] VALUES (1, 30, NULL, NULL, 'Liquid1', NULL);  -- phase
INSERT INTO [ActualMaterialProperty] VALUES (1, 31, 647.14, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 32, 22064000, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 33, 0.05595, 'Cubic m/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 34, 0.229, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 35, 373.15, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 36, 273.15, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 64, 0.2338, NULL, NULL, NULL);  -- Rackett compressibility
INSERT INTO [ActualMaterialProperty] VALUES (1, 38, NULL, NULL, NULL, 1);
INSERT INTO [ActualMaterialProperty] VALUES (1, 48, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 39, NULL, NULL, NULL, 8);
INSERT INTO [ActualMaterialProperty] VALUES (1, 49, 1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 58, -241814000, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 59, -228590000, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 372, 0.344, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 375, 1.8497, NULL, NULL, NULL);  -- debye
INSERT INTO [ActualMaterialProperty] VALUES (1, 376, 0.997986, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 391, 0.01807, 'Cubic m/kmole', NULL, NULL);
-- liquid density, DIPPR 116 fitted to ChemSep equation 106 (with the critical temperature above)
INSERT INTO [ActualMaterialProperty] VALUES (1, 119, 16.84636, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 120, 72.84604, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 121, -150.491, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 122, 299.4438, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 123, -187.2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 124, 253.1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 125, 647.29, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 126, NULL, 'kmole/Cubic m', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 127, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 503, 116, NULL, NULL, NULL);
-- vapour pressure, DIPPR 101 as the extended Antoine equation
INSERT INTO [ActualMaterialProperty] VALUES (1, 138, 74.55502, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 139, -7295.586, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 140, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 141, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 142, -7.442448, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 143, 4.2881e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 144, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 145, 263.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 146, 647.29, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 147, NULL, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 148, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 504, 101, NULL, NULL, NULL);
-- heat of vaporisation, DIPPR 106
INSERT INTO [ActualMaterialProperty] VALUES (1, 150, 59640000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 151, 0.86515, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 152, -1.1134, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 153, 0.67764, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 154, -0.026925, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 155, 273.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 156, 647.28, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 157, NULL, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 158, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 505, 106, NULL, NULL, NULL);
-- liquid heat capacity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (1, 94, 142628, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 95, -749.675, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 96, 3.17541, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 97, -0.00612135, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 98, 4.5962e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 99, 273.1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 100, 533.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 101, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 102, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 507, 100, NULL, NULL, NULL);
-- ideal-gas heat capacity, DIPPR 100
INSERT INTO [ActualMaterialProperty] VALUES (1, 72, 33444.62, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 73, -5.799206, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 74, 0.0251681, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 75, -1.43103e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 76, 2.76249e-09, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 77, 50, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 78, 1000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 79, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 80, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 508, 100, NULL, NULL, NULL);
-- liquid viscosity, DIPPR 101
INSERT INTO [ActualMaterialProperty] VALUES (1, 176, -133.7, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 177, 6785.7, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 178, 18.47, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 179, -1.4736e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 180, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 181, 273.1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 182, 647.13, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 183, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 184, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 510, 101, NULL, NULL, NULL);
-- vapour viscosity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (1, 167, 7.002327e-08, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 168, 0.934576, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 169, 195.6338, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 170, -13045.99, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 171, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 172, 273.16, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 173, 1073.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 174, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 175, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 511, 102, NULL, NULL, NULL);
-- liquid thermal conductivity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (1, 195, -0.689595, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 196, 0.00783993, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 197, -1.39127e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 198, 8.09471e-09, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 199, -1.96894e-12, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 200, 273.1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 201, 633.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 202, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 203, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 512, 100, NULL, NULL, NULL);
-- vapour thermal conductivity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (1, 186, 6.5986e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 187, 1.3947, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 188, 59.478, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 189, -15484, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 190, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 191, 273.16, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 192, 1073.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 193, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 194, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (1, 513, 102, NULL, NULL, NULL);

-- Ethanol (ChemSep 1102)
INSERT INTO [ActualMaterialProperty] VALUES (2, 1, 46.06844, NULL, NULL, NULL);  -- molecular weight, kg/kmol
INSERT INTO [ActualMaterialProperty] VALUES (2, 30, NULL, NULL, 'Liquid1', NULL);  -- phase
INSERT INTO [ActualMaterialProperty] VALUES (2, 31, 513.92, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 32, 6148000, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 33, 0.167, 'Cubic m/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 34, 0.24, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 35, 351.8, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 36, 159.05, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 38, NULL, NULL, NULL, 6);
INSERT INTO [ActualMaterialProperty] VALUES (2, 48, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 39, NULL, NULL, NULL, 1);
INSERT INTO [ActualMaterialProperty] VALUES (2, 49, 6, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 40, NULL, NULL, NULL, 8);
INSERT INTO [ActualMaterialProperty] VALUES (2, 50, 1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 58, -234950000, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 59, -167850000, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 61, -1235000000, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 372, 0.649, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 375, 1.6908, NULL, NULL, NULL);  -- debye
INSERT INTO [ActualMaterialProperty] VALUES (2, 376, 0.79598, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 391, 0.05868, 'Cubic m/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 4, NULL, NULL, 'VOC', NULL);
-- liquid density, DIPPR 105
INSERT INTO [ActualMaterialProperty] VALUES (2, 119, 1.3539, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 120, 0.24957, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 121, 515.66, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 122, 0.22099, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 123, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 124, 159, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 125, 515.65, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 126, NULL, 'kmole/Cubic m', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 127, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 503, 105, NULL, NULL, NULL);
-- vapour pressure, DIPPR 101 as the extended Antoine equation
INSERT INTO [ActualMaterialProperty] VALUES (2, 138, 88.0754, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 139, -7652.06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 140, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 141, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 142, -9.471507, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 143, 5.928087e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 144, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 145, 159.05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 146, 516.25, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 147, NULL, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 148, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 504, 101, NULL, NULL, NULL);
-- heat of vaporisation, DIPPR 106
INSERT INTO [ActualMaterialProperty] VALUES (2, 150, 63899000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 151, 1.2782, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 152, -2.673, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 153, 2.7973, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 154, -1.0209, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 155, 159.05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 156, 515.65, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 157, NULL, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 158, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 505, 106, NULL, NULL, NULL);
-- liquid heat capacity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (2, 94, 68953.7, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 95, 384.616, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 96, -3.03946, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 97, 0.0095358, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 98, -6.83203e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 99, 158.5, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 100, 399.82, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 101, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 102, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 507, 100, NULL, NULL, NULL);
-- ideal-gas heat capacity, DIPPR 100
INSERT INTO [ActualMaterialProperty] VALUES (2, 72, 36550, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 73, 5.2215, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 74, 0.46112, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 75, -0.00058401, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 76, 2.2324e-07, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 77, 50, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 78, 1000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 79, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 80, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 508, 100, NULL, NULL, NULL);
-- liquid viscosity, DIPPR 101
INSERT INTO [ActualMaterialProperty] VALUES (2, 176, 8.061, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 177, 774.76, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 178, -3.0701, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 179, -4.3408e-09, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 180, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 181, 200, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 182, 473, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 183, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 184, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 510, 101, NULL, NULL, NULL);
-- vapour viscosity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (2, 167, 1.2467e-07, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 168, 0.7862, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 169, 76.034, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 170, -2017.3, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 171, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 172, 200, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 173, 1000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 174, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 175, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 511, 102, NULL, NULL, NULL);
-- liquid thermal conductivity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (2, 195, 0.170647, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 196, 0.000805741, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 197, -5.33185e-06, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 198, 1.10943e-08, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 199, -7.90627e-12, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 200, 159.05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 201, 473, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 202, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 203, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 512, 100, NULL, NULL, NULL);
-- vapour thermal conductivity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (2, 186, -0.01001, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 187, 0.64925, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 188, -7360.5, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 189, -255250, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 190, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 191, 159.05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 192, 1000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 193, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 194, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (2, 513, 102, NULL, NULL, NULL);

-- Nitrogen (ChemSep 905)
INSERT INTO [ActualMaterialProperty] VALUES (3, 1, 28.0134, NULL, NULL, NULL);  -- molecular weight, kg/kmol
INSERT INTO [ActualMaterialProperty] VALUES (3, 30, NULL, NULL, 'Vapor', NULL);  -- phase
INSERT INTO [ActualMaterialProperty] VALUES (3, 31, 126.2, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 32, 3398000, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 33, 0.0901, 'Cubic m/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 34, 0.289, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 35, 77.35, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 36, 63.149, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 64, 0.2906, NULL, NULL, NULL);  -- Rackett compressibility
INSERT INTO [ActualMaterialProperty] VALUES (3, 38, NULL, NULL, NULL, 7);
INSERT INTO [ActualMaterialProperty] VALUES (3, 48, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 58, 0, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 59, 0, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 61, 0, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 372, 0.037, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 375, 0, NULL, NULL, NULL);  -- debye
INSERT INTO [ActualMaterialProperty] VALUES (3, 376, 0.806374, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 391, 0.03484, 'Cubic m/kmole', NULL, NULL);
-- liquid density, DIPPR 105
INSERT INTO [ActualMaterialProperty] VALUES (3, 119, 2.435, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 120, 0.25137, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 121, 126.27, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 122, 0.249, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 123, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 124, 63.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 125, 126.26, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 126, NULL, 'kmole/Cubic m', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 127, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 503, 105, NULL, NULL, NULL);
-- vapour pressure, DIPPR 101 as the extended Antoine equation
INSERT INTO [ActualMaterialProperty] VALUES (3, 138, 42.32946, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 139, -965.9771, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 140, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 141, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 142, -4.321774, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 143, 7.97271e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 144, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 145, 60.81, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 146, 126.26, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 147, NULL, 'Pa', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 148, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 504, 101, NULL, NULL, NULL);
-- heat of vaporisation, DIPPR 106
INSERT INTO [ActualMaterialProperty] VALUES (3, 150, 27284000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 151, 7.8021, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 152, -19.125, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 153, 19.518, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 154, -7.5428, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 155, 63.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 156, 126.26, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 157, NULL, 'J/kmole', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 158, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 505, 106, NULL, NULL, NULL);
-- liquid heat capacity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (3, 94, 498278, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 95, -22597.9, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 96, 430.997, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 97, -3.64779, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 98, 0.0116248, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 99, 63.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 100, 115, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 101, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 102, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 507, 100, NULL, NULL, NULL);
-- ideal-gas heat capacity, DIPPR 100
INSERT INTO [ActualMaterialProperty] VALUES (3, 72, 29425, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 73, -2.1701, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 74, 0.00058201, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 75, 1.3054e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 76, -8.2313e-09, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 77, 50, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 78, 1000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 79, NULL, 'J/kmole-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 80, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 508, 100, NULL, NULL, NULL);
-- liquid viscosity, DIPPR 101
INSERT INTO [ActualMaterialProperty] VALUES (3, 176, 3.4358, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 177, -24.706, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 178, -2.6748, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 179, -4.1603e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 180, 2, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 181, 63.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 182, 125, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 183, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 184, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 510, 101, NULL, NULL, NULL);
-- vapour viscosity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (3, 167, 4.6051e-07, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 168, 0.65049, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 169, 5.8019, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 170, 2822.7, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 171, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 172, 63.15, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 173, 1970, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 174, NULL, 'N-s/sqm', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 175, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 511, 102, NULL, NULL, NULL);
-- liquid thermal conductivity, DIPPR 100 fitted to ChemSep equation 16
INSERT INTO [ActualMaterialProperty] VALUES (3, 195, 0.37968, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 196, -0.00601282, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 197, 6.15086e-05, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 198, -3.87562e-07, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 199, 9.15138e-10, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 200, 60, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 201, 124, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 202, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 203, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 512, 100, NULL, NULL, NULL);
-- vapour thermal conductivity, DIPPR 102
INSERT INTO [ActualMaterialProperty] VALUES (3, 186, 0.0003395, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 187, 0.76921, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 188, 19.592, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 189, 293.93, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 190, 0, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 191, 50, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 192, 2000, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 193, NULL, 'watt/m-K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 194, NULL, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (3, 513, 102, NULL, NULL, NULL);

-- Sodium chloride: a solid with fixed density and heat capacity (handbook values at 298.15 K)
INSERT INTO [ActualMaterialProperty] VALUES (4, 1, 58.443, NULL, NULL, NULL);  -- molecular weight, kg/kmol
INSERT INTO [ActualMaterialProperty] VALUES (4, 30, NULL, NULL, 'Solid', NULL);  -- phase
INSERT INTO [ActualMaterialProperty] VALUES (4, 35, 1738, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (4, 36, 1073.8, 'K', NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (4, 38, NULL, NULL, NULL, 11);
INSERT INTO [ActualMaterialProperty] VALUES (4, 48, 1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (4, 39, NULL, NULL, NULL, 17);
INSERT INTO [ActualMaterialProperty] VALUES (4, 49, 1, NULL, NULL, NULL);
INSERT INTO [ActualMaterialProperty] VALUES (4, 71, 50.5, 'KJ/kmole-K', NULL, NULL);  -- fixed heat capacity
INSERT INTO [ActualMaterialProperty] VALUES (4, 114, 2165, 'kg/Cubic m', NULL, NULL);  -- fixed solid density
INSERT INTO [ActualMaterialProperty] VALUES (4, 396, -411150000, 'J/kmole', NULL, NULL);  -- solid heat of formation
INSERT INTO [ActualMaterialProperty] VALUES (4, 397, -384140000, 'J/kmole', NULL, NULL);  -- solid Gibbs energy of formation
