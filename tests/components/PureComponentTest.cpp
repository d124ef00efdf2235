/*
 * Checks the counted handle PureComponent against the data it shares through the Materials
 * registry. The first tests put data there with registerComponent, and the later ones write rows
 * to a database and let the handle's constructor load them. Handles for one identifier normally
 * meet at the same data, whose use count rises with each copy and falls as handles go. Raw data
 * pointers in these tests are therefore good only while some handle still holds a use.
 */
#include <gtest/gtest.h>

#include "ReferenceComponents.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/Materials.h"

namespace {

using qxm::kNotSet;
using qxm::test::registerComponent;

class Handle : public ::testing::Test {
protected:
    // The registry outlives a single test, and several tests register identifier 7. Clearing it on
    // both sides keeps one test's data and counts out of the next.
    void SetUp() override { Materials::Destroy(); }
    void TearDown() override { Materials::Destroy(); }
};

TEST_F(Handle, WithoutDataAnswersNeutrally) {
    PureComponent none;
    EXPECT_EQ(none.getComponentID(), 0);
    EXPECT_EQ(none.getCommonName(), L"");
    EXPECT_EQ(none.getAlias(), L"");
    EXPECT_EQ(none.getOvexName(), L"");
    EXPECT_EQ(none.getPhase(), L"Liquid1");
    EXPECT_EQ(none.getPHASE(), LIQUID1);
    EXPECT_EQ(none.getMolecularWeight(), 0);
    for (double value :
         {none.getBoilingPoint(), none.getCriticalTemperature(), none.getCriticalPressure(),
          none.getCriticalMolarVolume(), none.getCriticalCompressibility(),
          none.getRackettCriticalCompressibility(), none.getBOD(), none.getCOD(), none.getThOD(),
          none.getTOC(), none.getNitrogen(), none.getBTUContent(), none.getVoidFraction()})
        EXPECT_EQ(value, kNotSet);
    // Unlike the scalar properties above, these correlations answer with fixed numbers rather than
    // kNotSet, while vapor pressure and density answer 0.
    EXPECT_EQ(none.getHeatCapacity(300), 75337.21);
    EXPECT_EQ(none.getHeatOfVaporization(300), 43871504.46);
    EXPECT_EQ(none.getVaporPressure(300), 0);
    EXPECT_EQ(none.getViscosity(300), 0.00092);
    EXPECT_EQ(none.getThermalConductivity(300), 0.61);
    EXPECT_EQ(none.getDensity(300, 101325), 0);
    EXPECT_EQ(none.getDensity(300, VAPOR, 101325), 0);
    EXPECT_EQ(none.getRegulatoryCategories().getSize(), 0);
    EXPECT_FALSE(none.checkForNonAbsoluteTemperatureUnits());
    EXPECT_FALSE(none.checkForVaporPressureEquationParameters());
    EXPECT_FALSE(none.isaHAP());
    EXPECT_FALSE(none.isaVOC());
    // Setters on a handle without data must change nothing: the phase stays LIQUID1, and
    // setMaterialID reports 0 where it reports 1 with data.
    none.setCommonName(L"X");
    none.setPHASE(VAPOR);
    EXPECT_EQ(none.setMaterialID(3), 0);
    EXPECT_EQ(none.getPHASE(), LIQUID1);
    EXPECT_EQ(none.getComponentID(), 0);
}

TEST_F(Handle, HandlesOfOneIdentifierShareCountedData) {
    // Registering takes no use itself, so two handles give a count of 2. Once both are gone the
    // pointer dangles, which is why the end of the test asks the registry instead.
    PureComponentData* data = registerComponent(7);
    {
        PureComponent a(7);
        PureComponent b(7);
        EXPECT_EQ(a == b, 1);
        EXPECT_EQ(data->getUseCount(), 2);
        {
            PureComponent c = a;
            EXPECT_EQ(data->getUseCount(), 3);
        }
        EXPECT_EQ(data->getUseCount(), 2);
        EXPECT_EQ(a == PureComponent(), 0);
    }
    // The last handle removed the data from the registry.
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);
}

TEST_F(Handle, AssignmentMovesTheCount) {
    PureComponentData* seven = registerComponent(7);
    PureComponentData* eight = registerComponent(8);
    PureComponent a(7);
    PureComponent b(8);
    PureComponent keep(8);
    // Both b and keep hold this data, and self-assignment must leave that count of 2 alone.
    b = b;
    EXPECT_EQ(eight->getUseCount(), 2);

    b = a;  // eight loses one use, seven gains one
    EXPECT_EQ(seven->getUseCount(), 2);
    EXPECT_EQ(eight->getUseCount(), 1);

    keep = a;  // eight's last use: removed
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(8), nullptr);
    EXPECT_EQ(seven->getUseCount(), 3);
}

TEST_F(Handle, SettersReachTheSharedData) {
    PureComponentData* data = registerComponent(7);
    PureComponent a(7);
    PureComponent b(7);
    a.setPHASE(SOLID);
    a.setCommonName(L"SALT");
    a.setOvexName(L"NaCl");
    EXPECT_EQ(b.getPHASE(), SOLID);
    EXPECT_EQ(b.getPhase(), L"SOLID");
    EXPECT_EQ(b.getCommonName(), L"SALT");
    EXPECT_EQ(b.getOvexName(), L"NaCl");
    EXPECT_EQ(a.setMaterialID(9), 1);
    EXPECT_EQ(data->getComponentID(), 9);
}

class LoadedHandle : public Handle {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so the registry is
    // emptied while the database still exists.
    qxm::test::MaterialsDatabase db;
};

TEST_F(LoadedHandle, LoadsAndRegistersTheComponentOnce) {
    db.write(qxm::test::ethanol(2));
    PureComponent a(2);
    PureComponentData* data = Materials::Instance()->GetPureComponentData(2);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getUseCount(), 1);
    EXPECT_EQ(a.getMolecularWeight(), qxm::test::kEthanolMolecularWeight);
    // A second load would create separate data, making the comparison 0 and leaving the first
    // count at 1.
    PureComponent b(2);
    EXPECT_EQ(a == b, 1);
    EXPECT_EQ(data->getUseCount(), 2);
}

// Redirected data is registered under the component it was read from, so a handle for the
// material's own identifier loads it again.
TEST_F(LoadedHandle, RedirectedDataIsFoundUnderItsComponent) {
    qxm::test::ComponentRows salt(4, L"Salt");
    salt.constant(1, 58.443);
    db.write(salt);
    qxm::test::ComponentRows brine(5, L"Brine");
    brine.redirectTo(4);
    db.write(brine);
    // Identifier 5 never enters the registry, so both handles load and get distinct data. The
    // entry under 4 remains the first handle's, as the last comparison shows.
    PureComponent first(5);
    PureComponent second(5);
    EXPECT_EQ(first.getComponentID(), 4);
    EXPECT_EQ(first.getMolecularWeight(), 58.443);
    EXPECT_EQ(first == second, 0);
    EXPECT_EQ(PureComponent(4) == first, 1);
}

TEST_F(LoadedHandle, RegulatoryCategories) {
    struct Case {
        std::vector<std::wstring> stored;
        int count;
        bool hap;
        bool voc;
    };
    // Blank slots are skipped in the count, and lower-case names count without setting either
    // flag. The third case puts HAP at index 9, which is text 13, so the tenth slot must be read
    // too.
    const Case cases[] = {
        {{L"VOC", L"", L"HAP"}, 2, true, true},
        {{L"hap", L"voc"}, 2, false, false},
        {{L"", L"", L"", L"", L"", L"", L"", L"", L"", L"HAP"}, 1, true, false},
        {{}, 0, false, false},
    };
    long id = 10;
    for (const Case& c : cases) {
        qxm::test::ComponentRows rows(++id, L"X");
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            rows.text(4 + static_cast<long>(i), c.stored[i]);
        db.write(rows);
        const PureComponent component(id);
        const Array<std::wstring> categories = component.getRegulatoryCategories();
        EXPECT_EQ(categories.getSize(), c.count) << "material " << id;
        EXPECT_EQ(component.isaHAP(), c.hap) << "material " << id;
        EXPECT_EQ(component.isaVOC(), c.voc) << "material " << id;
    }
}

}  // namespace
