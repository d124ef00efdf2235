#pragma once

#include <map>
#include <string>

#include "qxmaterial/db/CMaterialCommonSet.h"

namespace chemsep_test {

// The identifier of every material of the materials database, by its CAS code.
inline std::map<std::wstring, long> materialsByCasCode() {
    std::map<std::wstring, long> ids;
    CMaterialCommonSet* common = CMaterialCommonSet::Instance();
    if (!common->OpenSet(-1, L"", L"")) return ids;
    for (; !common->IsEOF(); common->MoveNext())
        ids.emplace(common->GetCASCode(), common->GetMaterialID());
    common->CloseSet();
    return ids;
}

}  // namespace chemsep_test
