#pragma once

// The phases of a material; a material always has one phase of each kind. The database
// names are "LIQUID1", "LIQUID2", "VAPOR", "SOLID", "CELL1" and "CELL2".
enum PHASE { LIQUID1 = 0, LIQUID2 = 1, VAPOR = 2, SOLID = 3, CELL1 = 4, CELL2 = 5 };
