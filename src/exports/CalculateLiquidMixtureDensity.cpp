#include "qxmaterial/exports/CalculateLiquidMixtureDensity.h"

#include "materials/LiquidMixtureDensity.h"

double CalculateLiquidMixtureDensity(const Array<Composition*>& entries, double T, double P) {
    return qxm::liquidMixtureDensity(entries, T, P);
}
