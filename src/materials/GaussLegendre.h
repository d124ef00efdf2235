#pragma once

#include "qxmaterial/core/Array.h"

namespace qxm {

// The n nodes and weights of Gauss-Legendre quadrature on [a, b], by Newton's iteration on
// the Legendre polynomial; an empty interval has the single node b of weight 1.
struct GaussLegendre {
    Array<double> nodes;
    Array<double> weights;
};
GaussLegendre gaussLegendre(double a, double b, int n);

// Sum of x[i]·y[i] over the entries both arrays have.
double dotProduct(const Array<double>& x, const Array<double>& y);

}  // namespace qxm
