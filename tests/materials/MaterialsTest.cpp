/*
 * Checks the process-wide registry of component data: lookup by identifier, removal, clean-up and
 * the naming of components for an external system. The later tests follow ownership: PureComponent
 * handles share the data they were made from, so it must outlive its listing for as long as a
 * handle uses it. Each test starts and ends with Destroy, because the single instance would
 * otherwise carry entries from one test to the next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ComponentFixture.h"
#include "qxmaterial/components/PureComponent.h"
#include "qxmaterial/components/PureComponentData.h"
#include "qxmaterial/materials/Materials.h"

namespace {

using qxm::test::registerComponent;

// Keeps the order of the items, which matters where two arrays are paired by position.
template <class T>
Array<T> arrayOf(std::initializer_list<T> items) {
    Array<T> array;
    for (const T& item : items) array.add(item);
    return array;
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override { Materials::Destroy(); }
    void TearDown() override { Materials::Destroy(); }
};

TEST_F(Registry, FindsTheFirstObjectOfAnIdentifier) {
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);
    PureComponentData* first = registerComponent(7);
    // A second object under the same identifier is accepted, but lookup goes on returning the
    // earlier one.
    registerComponent(7);
    PureComponentData* other = registerComponent(8);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), first);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(8), other);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(9), nullptr);
}

TEST_F(Registry, RemovesOnlyListedObjects) {
    PureComponentData* listed = registerComponent(7);
    // This object lives on the stack, so deleting it without first finding it in the list would be
    // an error.
    PureComponentData unlisted;
    Materials::Instance()->RemovePureComponentData(&unlisted);
    Materials::Instance()->RemovePureComponentData(nullptr);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), listed);

    Materials::Instance()->RemovePureComponentData(listed);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);
}

TEST_F(Registry, ListsAnObjectOnce) {
    PureComponentData* data = registerComponent(7);
    Materials::Instance()->AddPureComponentData(data);  // would otherwise be deleted twice
    Materials::Instance()->RemovePureComponentData(data);
    // One removal is enough to make the lookup fail, so the repeated add left no second entry.
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);
}

TEST_F(Registry, DropsNullEntriesAndKeepsTheRest) {
    Materials::Instance()->AddPureComponentData(nullptr);
    PureComponentData* data = registerComponent(7);
    Materials::Instance()->AddPureComponentData(nullptr);
    Materials::Instance()->CleanUpPureComponentArray();
    // The second pass finds no nulls left and must not disturb the remaining entry.
    Materials::Instance()->CleanUpPureComponentArray();
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), data);
}

TEST_F(Registry, NamesComponentsForTheExternalSystemLastMatchWins) {
    PureComponentData* seven = registerComponent(7);
    PureComponentData* eight = registerComponent(8);
    PureComponentData* anotherSeven = registerComponent(7);  // every listed object is named
    eight->setOvexName(L"kept");
    // Names are paired with identifiers by position: 7 gets "first" and then "second", 9 matches
    // no object, and 8 is not mentioned and keeps its name.
    Materials::Instance()->SetOrvanePropertiesComponentNames(
        arrayOf<long>({7, 9, 7}), arrayOf<std::wstring>({L"first", L"nine", L"second"}));
    EXPECT_EQ(seven->getOvexName(), L"second");
    EXPECT_EQ(anotherSeven->getOvexName(), L"second");
    EXPECT_EQ(eight->getOvexName(), L"kept");

    // An identifier without a name is left alone.
    Materials::Instance()->SetOrvanePropertiesComponentNames(arrayOf<long>({8}),
                                                             Array<std::wstring>());
    EXPECT_EQ(eight->getOvexName(), L"kept");
}

TEST_F(Registry, CleanUpFreesUnusedDataAndLeavesHandlesWorking) {
    registerComponent(5);  // unused: freed by the clean-up (the leak check would see it)
    registerComponent(7, L"SEVEN");
    // The optional lets this handle be destroyed midway while the copy is still in use.
    std::optional<PureComponent> handle(std::in_place, 7);
    PureComponent copy = *handle;

    Materials::Instance()->CleanUpPureComponents();
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(5), nullptr);
    // The clean-up unlists data that is in use too; it only refrains from freeing it.
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);

    // The handles still share the data, now owned by them alone.
    EXPECT_EQ(handle->getCommonName(), L"SEVEN");
    EXPECT_EQ(copy == *handle, 1);
    // With this handle gone the copy is the last user, and the data must still be readable through
    // it.
    handle.reset();
    EXPECT_EQ(copy.getComponentID(), 7);
    EXPECT_EQ(copy.getCommonName(), L"SEVEN");
}

TEST_F(Registry, DestroyLeavesHandlesWorkingAndCreatesNothingLater) {
    registerComponent(7, L"SEVEN");
    auto handle = std::make_unique<PureComponent>(7);
    PureComponent other = *handle;

    Materials::Destroy();
    // The pointer is read directly because Instance() would create a new registry and hide what is
    // being checked.
    EXPECT_EQ(Materials::_instance, nullptr);
    EXPECT_EQ(handle->getCommonName(), L"SEVEN");

    other = PureComponent();  // reassigning away from the unlisted data
    handle.reset();           // the last use frees it
    // Freeing the data through the last handle must not call the registry back into being.
    EXPECT_EQ(Materials::_instance, nullptr);
}

TEST_F(Registry, RemovingDataInUseOnlyUnlistsIt) {
    PureComponentData* data = registerComponent(7, L"SEVEN");
    PureComponent handle(7);
    // The handle made above still uses the data, so removal takes it off the list without freeing
    // it.
    Materials::Instance()->RemovePureComponentData(data);
    EXPECT_EQ(Materials::Instance()->GetPureComponentData(7), nullptr);
    EXPECT_EQ(handle.getCommonName(), L"SEVEN");
}

}  // namespace
