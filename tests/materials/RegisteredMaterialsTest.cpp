// The registered materials: found by identifier as a scan of the list in order of
// registration finds them, whatever is registered, removed or renumbered; and the whole
// project read at once, as each material is read alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "MaterialFixture.h"
#include "MaterialRows.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/PropertyIds.h"
#include "qxmaterial/platform/ConnectString.h"
#include "qxmaterial/platform/Database.h"

namespace qxm::test {
namespace {

Material named(long id, const std::wstring& name) {
    Material m;
    m.setMaterialID(static_cast<int>(id));
    m.setName(name);
    return m;
}

// The registry beside the list it stands for: (identifier, name) in order of registration,
// each name registered once.
class RegisteredMaterials : public MaterialFixture {
protected:
    void registerCopy(long id, const std::wstring& name) {
        const Material m = named(id, name);
        registry().AddMaterial(&m);
        list.emplace_back(id, name);
    }
    void remove(long id) {
        registry().RemoveMaterial(id);
        const auto first = std::find_if(list.begin(), list.end(),
                                        [id](const auto& entry) { return entry.first == id; });
        if (first != list.end()) list.erase(first);
    }
    // What a scan of the list finds for each identifier up to maxID, the registry's finds
    // beside it.
    void expectFoundAsByAScan(long maxID) {
        for (long id = 0; id <= maxID; ++id) {
            const auto first = std::find_if(list.begin(), list.end(),
                                            [id](const auto& entry) { return entry.first == id; });
            const Material* found = registry().GetMaterial(id);
            if (first == list.end()) {
                EXPECT_EQ(found, nullptr) << "identifier " << id;
            } else {
                ASSERT_NE(found, nullptr) << "identifier " << id;
                EXPECT_EQ(found->getName(), first->second) << "identifier " << id;
                EXPECT_EQ(found->getMaterialID(), id);
            }
        }
        EXPECT_EQ(registry().getNumberOfMaterials(), static_cast<int>(list.size()));
    }
    static Materials& registry() { return *Materials::Instance(); }

    std::vector<std::pair<long, std::wstring>> list;
};

TEST_F(RegisteredMaterials, CopiesAreFoundByIdentifierFirstRegisteredFirst) {
    // Identifiers out of order, copies of one identifier apart from each other.
    for (long i = 0; i < 200; ++i) registerCopy((i * 37) % 50, L"copy " + std::to_wstring(i));
    expectFoundAsByAScan(60);

    for (long id : {0L, 13L, 13L, 49L, 7L, 99L}) remove(id);
    expectFoundAsByAScan(60);

    registerCopy(13, L"late");
    registerCopy(55, L"new");
    expectFoundAsByAScan(60);
}

TEST_F(RegisteredMaterials, ARenumberedMaterialIsFoundUnderItsNewIdentifierInItsPlace) {
    registerCopy(1, L"a");
    registerCopy(2, L"b");
    registerCopy(2, L"c");
    registerCopy(3, L"d");

    registry().GetMaterial(2)->setMaterialID(3);  // "b", registered before "d"
    list[1].first = 3;
    expectFoundAsByAScan(4);

    *registry().GetMaterial(1) = named(3, L"x");  // "a", registered first of all
    list[0] = {3, L"x"};
    expectFoundAsByAScan(4);

    Material alone = named(2, L"unregistered");
    alone.setMaterialID(1);  // not registered: nothing changes
    expectFoundAsByAScan(4);

    remove(3);
    remove(3);
    expectFoundAsByAScan(4);
}

// A project of components and mixtures of them, read at once and material by material.
class ProjectRead : public MaterialFixture {
protected:
    ProjectRead() {
        CMaterialSet::Destroy();
        db.write(water(1));
        db.write(ethanol(2));
        db.write(nitrogen(3).text(property::kPhase, L"Gas"));
        db.schema().addMaterial(10, L"Blend", 2);
        addMixtureRows(db.schema(), 10, {{1, L"Liquid1", 2}, {3, L"Gas", 1}});
        db.schema().addMaterial(11, L"Spirits", 2);
        addMixtureRows(db.schema(), 11, {{2, L"Liquid1", 1}, {1, L"", 3}});
        db.schema().addMaterial(12, L"Ghost", 2);
        addMixtureRows(db.schema(), 12, {{99, L"Liquid1", 1}});  // no such component
    }
    ~ProjectRead() override { CMaterialSet::Destroy(); }

    // What the registry holds of each material, in the order the project lists them.
    static std::vector<std::wstring> contents() {
        std::vector<std::wstring> held;
        for (long id : {1, 2, 3, 10, 11, 12}) {
            const Material* m = Materials::Instance()->GetMaterial(id);
            if (!m) {
                held.push_back(L"none");
                continue;
            }
            std::wstring text = m->getName() + L" " + std::to_wstring(m->getMolecularWeight());
            for (int ph = 0; ph < kPhaseCount; ++ph)
                text += L" " + std::to_wstring(m->getPhaseFraction(static_cast<PHASE>(ph)));
            held.push_back(text);
        }
        return held;
    }
};

TEST_F(ProjectRead, TheWholeProjectReadsAsEachMaterialAlone) {
    for (long id : {1, 2, 3, 10, 11, 12}) Materials::Instance()->AddMaterial(id);
    const std::vector<std::wstring> alone = contents();
    const std::vector<std::wstring> aloneMessages = messages.texts();
    ASSERT_EQ(aloneMessages.size(), 1u);  // the missing component, named once

    reset();
    messages.clear();
    Materials::Instance()->PopulateMaterialsList();
    EXPECT_EQ(contents(), alone);
    EXPECT_EQ(messages.texts(), aloneMessages);
    EXPECT_EQ(Materials::Instance()->getNumberOfMaterials(), 6);
}

TEST_F(ProjectRead, AHostTransactionStaysOpenWithItsWritesSeen) {
    Database host;
    host.Open(ConnectString::make(db.schema().materialsPath(), L""));
    host.BeginTrans();
    host.Execute(L"DELETE FROM [MixtureComponent] WHERE [MaterialID] = 12");
    Materials::Instance()->PopulateMaterialsList();
    EXPECT_EQ(host.GetTransactionDepth(), 1);
    EXPECT_TRUE(messages.empty());  // the row naming no component was gone for the read
    host.Rollback();

    reset();
    Materials::Instance()->PopulateMaterialsList();
    EXPECT_EQ(messages.texts().size(), 1u);  // and is back after the host's rollback
}

// Materials of every kind the open meets, listed out of the order a load needs them: a
// mixture before its components, a component whose rows are another's, one without property
// rows, master values kept with units, texts beyond ASCII; on a database file also rows an
// engine of loose types may hold (a key between two materials, a number stored as text).
class ProjectReadOfEveryKind : public MaterialFixture {
protected:
    ProjectReadOfEveryKind() {
        CMaterialSet::Destroy();
        db.schema().addMaterial(5, L"Feed", 2);
        addMixtureRows(db.schema(), 5, {{20, L"Liquid1", 2}, {21, L"", 1}, {23, L"Gas", 1}});
        db.write(water(20)
                     .constant(property::kMeasuredDensity, 990, L"kg/m3")
                     .text(property::kProperty3, L"Wässrig µ"));
        setMasterColumn(db.schema(), 20, L"Cost", 2.5);
        setMasterColumn(db.schema(), 20, L"CostUOM", L"$/kg");
        setMasterColumn(db.schema(), 20, L"AvailableTemperature", 310.0);
        setMasterColumn(db.schema(), 20, L"AvailableTemperatureUOM", L"K");
        db.write(ComponentRows(21, L"Redirected").redirectTo(22));
        db.write(ethanol(22));
        db.schema().addMaterial(23, L"Süßholz, master row only");
        db.write(nitrogen(24).text(property::kPhase, L"Gas"));
        if (!db.schema().onServer()) {
            db.schema().execute(
                L"INSERT INTO [ActualMaterialProperty] ([MaterialID], [MaterialPropertyID], "
                L"[DoubleValue], [ValueUOM]) VALUES (21.5, 468, 7, 'kg/m3')");
            db.schema().execute(
                L"UPDATE [ActualMaterialProperty] SET [DoubleValue] = 'n/a' "
                L"WHERE [MaterialID] = 24 AND [MaterialPropertyID] = 31");
        }
    }
    ~ProjectReadOfEveryKind() override { CMaterialSet::Destroy(); }

    static constexpr long kListed[] = {5, 20, 21, 22, 23, 24};

    // Everything the registry holds of each material and of the components it loaded.
    static std::vector<std::wstring> contents() {
        std::vector<std::wstring> held;
        for (long id : kListed) {
            const Material* m = Materials::Instance()->GetMaterial(id);
            if (!m) {
                held.push_back(L"none");
                continue;
            }
            std::wstring text = m->getName();
            for (double value :
                 {m->getMolecularWeight(), m->getTemperature(), m->getPressure(), m->getCost(),
                  m->getMeasuredDensity(), static_cast<double>(m->getNumberOfComponents())})
                text += L" " + std::to_wstring(value);
            for (int ph = 0; ph < kPhaseCount; ++ph)
                text += L" " + std::to_wstring(m->getPhaseFraction(static_cast<PHASE>(ph)));
            if (const PureComponentData* data = Materials::Instance()->GetPureComponentData(id))
                text += L" | " + data->getCommonName() + L" " + data->getAlias() + L" " +
                        std::to_wstring(data->getComponentID()) + L" " +
                        std::to_wstring(data->getMolecularWeight()) + L" " +
                        std::to_wstring(data->getCriticalTemperature()) + L" " +
                        std::to_wstring(static_cast<int>(data->getPHASE()));
            held.push_back(text);
        }
        return held;
    }
};

TEST_F(ProjectReadOfEveryKind, TheWholeProjectReadsAsEachMaterialAlone) {
    for (long id : kListed) Materials::Instance()->AddMaterial(id);
    const std::vector<std::wstring> alone = contents();
    const std::vector<std::wstring> aloneMessages = messages.texts();

    reset();
    messages.clear();
    Materials::Instance()->PopulateMaterialsList();
    EXPECT_EQ(contents(), alone);
    EXPECT_EQ(messages.texts(), aloneMessages);
    EXPECT_EQ(Materials::Instance()->getNumberOfMaterials(), std::ssize(kListed));
}

}  // namespace
}  // namespace qxm::test
