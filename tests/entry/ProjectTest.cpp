// Opening and closing a project through the facade: the singletons it creates and destroys,
// and the materials it reads into the registry.

#include <gtest/gtest.h>

#include <dbconnection/CDBConnectionMngr.h>

#include "MaterialRows.h"
#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/db/CMaterialCommonSet.h"
#include "qxmaterial/db/CMaterialPropertySet.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CPREFERPhysicalPropertyModelsSet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/db/CRPhaseComponentsSet.h"
#include "qxmaterial/db/CRSizeDistributionSet.h"
#include "qxmaterial/db/CRThermodynamicPhaseSet.h"
#include "qxmaterial/entry/QXMaterialEntry.h"
#include "qxmaterial/materials/CAmbientConditions.h"
#include "qxmaterial/materials/Material.h"
#include "qxmaterial/materials/Materials.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {
namespace {

constexpr long kWater = 1;
constexpr long kEthanol = 2;
constexpr long kBlend = 10;

// The singletons of an open project, each present or not.
struct Present {
    bool ambient, records, materialSet, preferredModels, results, registry;
    bool operator==(const Present&) const = default;
};
Present present() {
    const bool records = CQXInorganicPropertiesSet::_instance &&
                         CQXPureCompPropertiesSet::_instance && CQXThermoPropertiesSet::_instance &&
                         CQXTransportPropertiesSet::_instance;
    return {CAmbientConditions::_instance != nullptr,
            records,
            CMaterialSet::_instance != nullptr,
            CPREFERPhysicalPropertyModelsSet::_instance != nullptr,
            CRPhaseComponentsSet::_instance && CRSizeDistributionSet::_instance &&
                CRThermodynamicPhaseSet::_instance,
            Materials::_instance != nullptr};
}
constexpr Present kOpen{true, true, true, true, true, true};
constexpr Present kClosed{false, false, false, false, false, false};

// A project of two components and a mixture of both, opened through the facade.
class Project : public ::testing::Test {
protected:
    Project() {
        db.write(water(kWater));
        db.write(ethanol(kEthanol));
        db.schema().addMaterial(kBlend, L"Blend", 2);
        addMixtureRows(db.schema(), kBlend, {{kWater, L"Liquid1", 1}, {kEthanol, L"Liquid1", 1}});
        entry = QXMaterialEntry::GetQXMaterialEntry(db.schema().projectPath(),
                                                    fromUtf8(db.schema().dir().string()));
    }
    ~Project() override {
        entry->CloseProject();
        CAmbientConditions::Destroy();
        CMaterialSet::Destroy();
        CPREFERPhysicalPropertyModelsSet::Destroy();
    }

    static Materials& registry() { return *Materials::Instance(); }

    MaterialsDatabase db;
    RecordingMessageHandler messages;
    QXMaterialEntry* entry = nullptr;
};

TEST_F(Project, OpenReadsEveryMaterialOnceAndCloseDestroysWhatOpenMade) {
    entry->OpenProject();
    EXPECT_EQ(present(), kOpen);
    EXPECT_EQ(registry().getNumberOfMaterials(), 3);
    ASSERT_NE(registry().GetMaterial(kBlend), nullptr);
    EXPECT_EQ(registry().GetMaterial(kBlend)->getNumberOfComponents(), 2);

    entry->OpenProject();
    EXPECT_EQ(registry().getNumberOfMaterials(), 3);

    entry->CloseProject();
    EXPECT_EQ(present(), kClosed);
    EXPECT_EQ(CMaterialCommonSet::_instance, nullptr);
    EXPECT_EQ(CMaterialPropertySet::_instance, nullptr);
    entry->CloseProject();
    EXPECT_EQ(present(), kClosed);

    entry->OpenProject();
    EXPECT_EQ(registry().getNumberOfMaterials(), 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Project, WithoutDatabasePathsCloseKeepsWhatDependsOnThem) {
    entry->OpenProject();
    CDBConnectionMngr::Instance()->SetProjectPath(L"");
    CDBConnectionMngr::Instance()->SetDatabaseDirPath(L"");
    entry->CloseProject();
    EXPECT_EQ(present(), (Present{true, true, true, true, false, false}));
}

TEST_F(Project, AChangedMaterialIsReadAfreshAndANewOneIsAdded) {
    entry->OpenProject();
    addMixtureRows(db.schema(), kBlend, {{kWater, L"Liquid1", 2}});
    entry->MaterialModified(kBlend);
    EXPECT_EQ(registry().GetMaterial(kBlend), nullptr);
    EXPECT_EQ(CMaterialPropertySet::_instance, nullptr);
    entry->AddMaterial(kBlend);
    ASSERT_NE(registry().GetMaterial(kBlend), nullptr);
    EXPECT_DOUBLE_EQ(registry().GetMaterial(kBlend)->getMoleFraction(PureComponent(kWater)), 0.75);

    // Not registered: only the property set goes.
    CMaterialPropertySet::Instance();
    entry->MaterialModified(77);
    EXPECT_EQ(CMaterialPropertySet::_instance, nullptr);
    EXPECT_EQ(registry().getNumberOfMaterials(), 3);
}

TEST_F(Project, ComponentNamesOfTheExternalSystemAndTheirCleanUp) {
    entry->OpenProject();
    Array<long> ids;
    ids.add(kEthanol);
    Array<std::wstring> names;
    names.add(L"ETHANOL-OVEX");
    entry->SetOrvanePropertiesComponentNames(ids, names);
    EXPECT_EQ(registry().GetPureComponentData(kEthanol)->getOvexName(), L"ETHANOL-OVEX");
    entry->CleanUpPureComponents();
    EXPECT_EQ(registry().GetPureComponentData(kEthanol), nullptr);
    // The registered materials keep their components.
    EXPECT_EQ(registry().GetMaterial(kBlend)->getNamesOfComponentsInPhase(LIQUID1)[1], L"Ethanol");
}

TEST_F(Project, AProjectWithoutPreferredModelsStillOpens) {
    {
        Database project;
        project.Open(ConnectString::make(db.schema().projectPath(), L""));
        project.Execute(L"DROP TABLE [PREFER-PhysicalPropertyModels]");
    }
    entry->OpenProject();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(L"PREFER-PhysicalPropertyModels"), std::wstring::npos)
        << toUtf8(messages.texts()[0]);
    EXPECT_EQ(registry().getNumberOfMaterials(), 3);
}

TEST_F(Project, DeletingTheFacadeReleasesTheRecordsAndKeepsTheRegistry) {
    entry->OpenProject();
    delete entry;
    EXPECT_EQ(QXMaterialEntry::_instance, nullptr);
    EXPECT_EQ(present(), (Present{true, false, false, true, true, true}));
    entry = QXMaterialEntry::GetQXMaterialEntry(db.schema().projectPath(), L"");
    EXPECT_NE(entry, nullptr);
}

}  // namespace
}  // namespace qxm::test
