#pragma once

#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/core/Phase.h"

class Material;

namespace qxm {

// Asks the external property system, through the bridge, for the activity coefficients and
// Henry's constants of a material's phase, and puts the answers into the material.
// Material's requesting members (setActivityCoefficient and setHenrysConstant with a
// property package) forward here.
class MaterialActivityRequests {
public:
    explicit MaterialActivityRequests(Material& material) : material_(material) {}

    void requestActivityCoefficients(PHASE ph, const std::wstring& package, const Array<long>& ids,
                                     const std::wstring& propertySpec, int afterFlash);
    void requestHenrysConstants(PHASE ph, const std::wstring& package, const Array<long>& ids,
                                const std::wstring& henrySet, const std::wstring& propertySpec);

private:
    Material& material_;
};

}  // namespace qxm
