#include "MaterialClass.h"

#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

struct ClassObjects {
    std::wstring materialClass;
    std::wstring commonQuery;
    std::wstring propertyTable;
};

const ClassObjects kClasses[] = {
    {L"", L"QryMaterialCommonSet", L"ActualMaterialProperty"},
    {L"Velora Pure Components", L"qryMaterialCommonPureComponent", L"PureCompsAMP"},
    {L"Velora Inorganics", L"qryMaterialCommonInorganic", L"InorganicsAMP"},
    {L"Velora Solids", L"qryMaterialCommonSolid", L"SolidsAMP"},
};

const ClassObjects& objectsOf(const std::wstring& materialClass) {
    static const ClassObjects kUnknown;
    if (materialClass.empty()) return kClasses[0];
    for (const ClassObjects& objects : kClasses)
        if (equalsNoCase(objects.materialClass, materialClass)) return objects;
    return kUnknown;
}

}  // namespace

const std::wstring& commonQueryOf(const std::wstring& materialClass) {
    return objectsOf(materialClass).commonQuery;
}

const std::wstring& propertyTableOf(const std::wstring& materialClass) {
    return objectsOf(materialClass).propertyTable;
}

}  // namespace qxm
