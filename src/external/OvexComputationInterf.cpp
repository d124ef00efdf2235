#include "qxmaterial/external/OvexComputationInterf.h"

#include <dlfcn.h>

#include <cwchar>
#include <vector>

#include "external/ExternalConnection.h"
#include "protocol/ArrayText.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/RegistryFile.h"
#include "qxmaterial/platform/WideString.h"

bool OvexComputationInterf::_OrvanePropertiesInstalled = false;
bool OvexComputationInterf::_InstallationChecked = false;
void* OvexComputationInterf::_LoadHandleOrvaneProperties = nullptr;
std::wstring OvexComputationInterf::_OrvanePropertiesLibraryName;
std::wstring OvexComputationInterf::_PreviousTemplate;
OvexComputationInterf::LibraryFunction OvexComputationInterf::Init_Template = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::Init_Template2 = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::Init_Template3 = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::CalcProp = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::CalcEquilibrium = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::SwapGlobalPropertySpec = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::GetCalculationErrors = nullptr;
OvexComputationInterf::LibraryFunction OvexComputationInterf::Release_Template = nullptr;
void* OvexComputationInterf::hLibModule = nullptr;
ITermoSocetLibExeControl* OvexComputationInterf::mpITemoSocetLibAccessControl = nullptr;

namespace {

constexpr std::size_t kMaxRootLength = 256;
constexpr const wchar_t* kSocketLibrary = L"/xeq/VelcoThermoSocket.dll";
constexpr const wchar_t* kConnectionFailed =
    L"Error: In function OvexComputationInterf() - failed get pointer to exe "
    L"(mpITemoSocetLibAccessControl = NULL) ";

// The thermo socket library found by the last installation check, whoever ran it (a host
// may run it before the first bridge object); every connection attaches it.
std::wstring& installedLibraryPath() {
    static std::wstring path;
    return path;
}

void connectWhenNeeded() {
    namespace ext = qxm::external;
    if (ext::liveConnection()) return;
    auto connection = ext::activateServer();
    if (!connection) return;
    bool attached = false;
    if (connection->AttachLibrary(installedLibraryPath(), attached) < 0 || !attached) {
        qxm::showMessage(kConnectionFailed, L"OvexComputationInterf", qxm::MessageIcon::Error);
        return;
    }
    ext::storeConnection(std::move(connection));
    // A new server has no template loaded yet.
    OvexComputationInterf::resetTemplate();
}

}  // namespace

OvexComputationInterf::OvexComputationInterf() = default;

OvexComputationInterf::OvexComputationInterf(const std::wstring& propertyPackage_,
                                             const std::wstring& property_,
                                             const std::wstring& phase_, double T, double P,
                                             const Array<std::wstring>& components_,
                                             const Array<double>& moleFractions,
                                             const std::wstring& propertySpec_) {
    if (!_InstallationChecked) {
        wchar_t path[kPathBufferSize];
        isOrvanePropertiesInstalled(path);
    }
    if (_OrvanePropertiesInstalled) connectWhenNeeded();
    propertyPackage = propertyPackage_;
    property = property_;
    phase = phase_;
    temperature = T;
    pressure = P;
    components = components_;
    moleFraction = moleFractions;
    propertySpec = propertySpec_;
}

bool OvexComputationInterf::isInstalled() {
    return _OrvanePropertiesInstalled;
}

bool OvexComputationInterf::isOrvanePropertiesInstalled(wchar_t* out) {
    _InstallationChecked = true;
    _OrvanePropertiesInstalled = false;
    installedLibraryPath().clear();
    auto root =
        qxm::RegistryFile::fromConfiguration().value(qxm::external::installationKey(), L"orvtop");
    while (root && !root->empty() && root->back() == L'/') root->pop_back();
    // A root that does not fit is treated as no installation rather than cut short.
    if (!root || root->empty() || root->size() > kMaxRootLength) return false;
    const std::wstring path = *root + kSocketLibrary;
    if (out) {
        std::wcsncpy(out, path.c_str(), kPathBufferSize - 1);
        out[kPathBufferSize - 1] = L'\0';
    }
    installedLibraryPath() = path;
    _OrvanePropertiesInstalled = true;
    return true;
}

bool OvexComputationInterf::loadOrvanePropertiesLibrary(const wchar_t* path) {
    void* handle = path ? ::dlopen(qxm::toUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!handle) {
        qxm::showMessage(L"Could not load Orvane properties");
        return false;
    }
    _LoadHandleOrvaneProperties = handle;
    return true;
}

std::wstring OvexComputationInterf::getLibraryName() {
    return _OrvanePropertiesLibraryName;
}

void OvexComputationInterf::resetTemplate() {
    _PreviousTemplate.clear();
}

void OvexComputationInterf::releasePropertiesTemplate() {
    if (const auto connection = qxm::external::currentConnection();
        connection && connection->Release_Template_() < 0)
        qxm::showMessage(L"Error: Function Release_Template_ failed (releasePropertiesTemplate)",
                         L"Release_Template", qxm::MessageIcon::Error);
    _PreviousTemplate.clear();
}

void OvexComputationInterf::DoubleArrToString(int n, double* values, std::wstring& out) {
    out = qxm::doubleArrayText(values, n);
}

void OvexComputationInterf::IntArrToString(int n, int* values, std::wstring& out) {
    out = qxm::intArrayText(values, n);
}

void OvexComputationInterf::ParseInString(const std::wstring& in, Array<std::wstring>& out) {
    out.removeAll();
    for (const auto& token : qxm::splitArrayText(in)) out.add(token);
}

void OvexComputationInterf::normalizeMoleFraction(double* values, double sum, int n) {
    if (sum == 0) return;
    for (int i = 0; i < n; ++i) values[i] /= sum;
}
