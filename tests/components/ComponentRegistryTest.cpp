#include <gtest/gtest.h>

#include "ReferenceComponents.h"
#include "qxmaterial/components/ComponentRegistry.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/Materials.h"

namespace {

using qxm::test::registerComponent;

class ComponentIndex : public ::testing::Test {
protected:
    void SetUp() override { Materials::Destroy(); }
    void TearDown() override { Materials::Destroy(); }
    static PureComponentData* find(long componentID) {
        return ComponentRegistry::Instance()->find(componentID);
    }
    // Listed in the component registry alone, as a handle lists what it loads.
    static PureComponentData* listComponent(long componentID) {
        auto* data = new PureComponentData();
        data->setMaterialID(componentID);
        ComponentRegistry::Instance()->add(data);
        return data;
    }
};

// An identifier changed while listed files the object anew; among objects of one identifier
// the one listed first is still found first.
TEST_F(ComponentIndex, FollowsIdentifiersChangedWhileListed) {
    PureComponentData* seven = registerComponent(7);
    PureComponentData* eight = registerComponent(8);
    eight->setMaterialID(7);
    EXPECT_EQ(find(8), nullptr);
    EXPECT_EQ(find(7), seven);

    seven->setMaterialID(9);
    EXPECT_EQ(find(7), eight);
    EXPECT_EQ(find(9), seven);
    ComponentRegistry::Instance()->remove(eight);
    EXPECT_EQ(find(7), nullptr);
    EXPECT_EQ(find(9), seven);
}

// Handles find, count and let go of their data without the material registry, and
// Materials::Destroy still frees the component data when no material was registered.
TEST_F(ComponentIndex, HandlesNeedNoMaterialRegistry) {
    PureComponentData* data = listComponent(7);
    {
        PureComponent handle(7);
        EXPECT_EQ(data->getUseCount(), 1);
    }
    EXPECT_EQ(find(7), nullptr);  // the last handle removed it
    EXPECT_EQ(Materials::_instance, nullptr);

    listComponent(8);
    Materials::Destroy();
    EXPECT_EQ(ComponentRegistry::_instance, nullptr);
    EXPECT_EQ(find(8), nullptr);
}

class LoadedComponentIndex : public ComponentIndex {
protected:
    qxm::test::MaterialsDatabase db;
};

// A reload that finds a redirection files the data under the component it now reads.
TEST_F(LoadedComponentIndex, FollowsARedirectionFoundOnReload) {
    db.write(qxm::test::ComponentRows(4, L"Salt").constant(1, 58.443));
    db.write(qxm::test::ComponentRows(5, L"Brine").constant(1, 20));
    PureComponent brine(5);
    PureComponentData* data = find(5);
    ASSERT_NE(data, nullptr);

    db.write(qxm::test::ComponentRows(5, L"Brine").redirectTo(4));
    data->updateFromDatabase();
    EXPECT_EQ(brine.getMolecularWeight(), 58.443);
    EXPECT_EQ(find(5), nullptr);
    EXPECT_EQ(find(4), data);
}

}  // namespace
