#include "qxmaterial/materials/Phase.h"

std::wstring phaseToName(PHASE ph) {
    switch (ph) {
        case LIQUID1:
            return L"LIQUID1";
        case LIQUID2:
            return L"LIQUID2";
        case VAPOR:
            return L"VAPOR";
        case SOLID:
            return L"SOLID";
        case CELL1:
            return L"CELL1";
        case CELL2:
            return L"CELL2";
    }
    return L"";
}
