#include <dlfcn.h>
#include <gtest/gtest.h>

#include "qxmaterial/qxmaterial.h"

namespace {

// A host finds the plain functions by their bare names in the shared library (the tests
// themselves link the layers statically).
TEST(ExportedNames, EveryPlainFunctionIsFoundByItsUndecoratedName) {
    void* library = dlopen(QXM_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"ReynoldsNumber", "PrandtlNumber", "GrashofNumber",
                             "ViscosityNumber", "CurvatureNumber", "GenerateDensityData",
                             "GenerateHeatCapacityData", "GenerateThermalConductivityData",
                             "GenerateViscosityData", "TemperatureAverageProperty",
                             "CalculateLiquidMixtureDensity"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    using Group = double (*)(double, double, double, double);
    const auto reynolds = reinterpret_cast<Group>(dlsym(library, "ReynoldsNumber"));
    ASSERT_NE(reynolds, nullptr);
    EXPECT_DOUBLE_EQ(reynolds(1000, 2, 0.1, 0.001), ReynoldsNumber(1000, 2, 0.1, 0.001));
    dlclose(library);
}

}  // namespace
