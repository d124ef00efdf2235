#pragma once

#include <string>

namespace qxm {

// What a material class opens: the plain objects for "", the external property product's
// for its three classes (compared without regard to case), and an empty name, on which
// the open fails, for any other class.
const std::wstring& commonQueryOf(const std::wstring& materialClass);
const std::wstring& propertyTableOf(const std::wstring& materialClass);

}  // namespace qxm
