#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "TestSupport.h"
#include "qxmaterial/external/OvexComputationInterf.h"
#include "qxmaterial/platform/Configuration.h"
#include "qxmaterial/platform/HostContext.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/units/UnitConversion.h"

namespace qxm::test {

// A host with its own connection slot that counts the notifications before calculations,
// optionally with a materials database.
class CountingHost : public HostContext {
public:
    CountingHost() { registerHostContext(this); }
    ~CountingHost() override { registerHostContext(nullptr); }
    Database* projectDB() override { return nullptr; }
    std::wstring materialsDBPath() override { return materialsPath; }
    StepDatabases stepDatabases() override { return {}; }
    double atmosphericPressure() override { return kStandardAtmosphere; }
    void notifyBeforeExternalCalculation() override { ++notifications; }

    int notifications = 0;
    std::wstring materialsPath;
};

// The NRTL template the tests calculate with: water, ethanol and 1-butanol as shipped.
inline std::string shippedTemplate() {
    std::ifstream in(QXM_TEMPLATES_DIR "/WATERALC.qxt");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An installation in a temporary folder: a root with a templates folder, a registry file
// whose entry names the root and the server, and a configuration naming the registry.
// Each test starts with a fresh process state of the bridge and its own host slot.
class ExternalSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root() / "templates");
        writeTemplate("WATERALC", shippedTemplate());
        install(QXM_QXTHERMO);
    }
    void TearDown() override {
        ::unsetenv(Configuration::kEnvironmentVariable);
        Configuration::reload();
        forgetInstallation();
    }

    std::filesystem::path root() const { return dir_.file("ovex"); }

    // Writes the registry entry; an empty server leaves the "server" value out.
    void install(const std::string& server, const std::string& version = "1.0") {
        std::ofstream(dir_.file("registry.txt"))
            << "[SOFTWARE\\Tellmar\\OvexSystem\\" << version << "\\vexa]\n"
            << "orvtop=" << root().string() << "\n"
            << (server.empty() ? "" : "server=" + server + "\n");
        std::ofstream(dir_.file("qxmaterial.conf"))
            << "registry.file = " << dir_.file("registry.txt").string() << "\n";
        ::setenv(Configuration::kEnvironmentVariable, dir_.file("qxmaterial.conf").c_str(), 1);
        Configuration::reload();
        forgetInstallation();
    }

    void writeTemplate(const std::string& name, const std::string& text) {
        std::ofstream(root() / "templates" / (name + ".qxt")) << text;
    }

    // A script standing in for the server.
    std::string writeServerScript(const std::string& name, const std::string& body) {
        const auto path = dir_.file(name);
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }

    static void forgetInstallation() {
        OvexComputationInterf::_InstallationChecked = false;
        OvexComputationInterf::_OrvanePropertiesInstalled = false;
        OvexComputationInterf::resetTemplate();
    }

    static OvexComputationInterf bridge(const Array<std::wstring>& names,
                                        const Array<double>& fractions, double T = 298.15,
                                        double P = 101325, const std::wstring& property = L"",
                                        const std::wstring& package = L"WATERALC") {
        return OvexComputationInterf(package, property, L"Liquid", T, P, names, fractions, L"");
    }

    TempDir dir_;
    CountingHost host_;
    RecordingMessageHandler messages_;
};

// NRTL for a binary from the template's parameters, computed by the tests on their own.
inline std::pair<double, double> binaryNrtl(double x1, double tau12, double tau21, double alpha) {
    const double x2 = 1 - x1;
    const double g12 = std::exp(-alpha * tau12), g21 = std::exp(-alpha * tau21);
    const double ln1 =
        x2 * x2 *
        (tau21 * std::pow(g21 / (x1 + x2 * g21), 2) + tau12 * g12 / std::pow(x2 + x1 * g12, 2));
    const double ln2 =
        x1 * x1 *
        (tau12 * std::pow(g12 / (x2 + x1 * g12), 2) + tau21 * g21 / std::pow(x1 + x2 * g21, 2));
    return {std::exp(ln1), std::exp(ln2)};
}

template <class T>
Array<T> arrayOf(std::initializer_list<T> values) {
    Array<T> a;
    for (const auto& v : values) a.add(v);
    return a;
}

}  // namespace qxm::test
