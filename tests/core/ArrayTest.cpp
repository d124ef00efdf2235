/*
 * Exercises the Array template through its public calls: growth, removal, indexing out of range,
 * copying and arrays of pointers. Several tests check the capacity beside the size, because the
 * step by which storage grows, and its survival when elements are removed, are part of the
 * contract. Tests about bad indexes put a RecordingMessageHandler in place first, then read from
 * it whether a message was shown.
 */
#include <gtest/gtest.h>

#include <string>

#include "qxmaterial/core/Array.h"
#include "qxmaterial/platform/MessageBox.h"

namespace {

const std::wstring kOutOfBounds = L"Attempted to access array member out-of-bounds";

Array<std::wstring> arrayOf(std::initializer_list<const wchar_t*> values) {
    Array<std::wstring> array;
    for (const wchar_t* v : values) array.add(v);
    return array;
}

TEST(Array, GrowsByTenSlotsAtATime) {
    Array<double> array;
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getCapacity(), 0);
    EXPECT_EQ(array.getGrowBy(), 10);
    // The adds are running totals: the eleventh passes the first ten slots and brings the capacity
    // to 20, the twenty-first brings it to 30.
    const struct {
        int adds, capacity;
    } steps[] = {{1, 10}, {10, 10}, {11, 20}, {20, 20}, {21, 30}, {10000, 10000}};
    int added = 0;
    for (const auto& step : steps) {
        while (added < step.adds) array.add(added++);
        EXPECT_EQ(array.getSize(), step.adds);
        EXPECT_EQ(array.getCapacity(), step.capacity) << "after " << step.adds << " adds";
    }
    for (int i = 0; i < added; ++i) ASSERT_EQ(array[i], i);
}

TEST(Array, PresizedArrayStartsEmptyAndGrowsFromItsCapacity) {
    Array<long> array(5);
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getCapacity(), 5);
    for (int i = 0; i < 5; ++i) array.add(i);
    EXPECT_EQ(array.getCapacity(), 5);
    array.add(5);
    // Growth adds ten to the present capacity, so a full array of 5 goes to 15 and not to the next
    // multiple of ten.
    EXPECT_EQ(array.getCapacity(), 15);
    EXPECT_EQ(array[5], 5);
}

TEST(Array, GrowthKeepsClassElements) {
    Array<std::wstring> array;
    for (int i = 0; i < 25; ++i) array.add(std::wstring(40, L'a' + i % 26));
    for (int i = 0; i < 25; ++i) EXPECT_EQ(array[i], std::wstring(40, L'a' + i % 26));
}

// The added value may live in the storage that growing replaces.
TEST(Array, AddingAnElementOfAFullArrayCopiesItFirst) {
    Array<std::wstring> texts;
    Array<double> numbers;
    for (int i = 0; i < 10; ++i) {
        texts.add(std::wstring(40, L'a' + i));
        numbers.add(i + 0.5);
    }
    // Unless the array is exactly full, the next add would not grow and the case would go
    // untested.
    ASSERT_EQ(texts.getCapacity(), texts.getSize());
    texts.add(texts[3]);
    numbers.add(numbers[3]);
    EXPECT_EQ(texts[10], std::wstring(40, L'd'));
    EXPECT_EQ(numbers[10], 3.5);
}

TEST(Array, RemoveAtKeepsOrderAndCapacity) {
    Array<std::wstring> array = arrayOf({L"a", L"b", L"c"});
    array.removeAt(0);
    ASSERT_EQ(array.getSize(), 2);
    EXPECT_EQ(array[0], L"b");
    EXPECT_EQ(array[1], L"c");
    EXPECT_EQ(array.getCapacity(), 10);

    qxm::RecordingMessageHandler messages;
    // With two elements left, 2 is the first index past the end. Unlike indexing, removeAt ignores
    // a bad index without a message.
    for (int bad : {3, 2, -1}) array.removeAt(bad);
    EXPECT_EQ(array.getSize(), 2);
    EXPECT_TRUE(messages.empty());

    array.removeAt(1);
    ASSERT_EQ(array.getSize(), 1);
    EXPECT_EQ(array[0], L"b");
}

TEST(Array, RemoveAllEmptiesButKeepsCapacity) {
    Array<std::wstring> array = arrayOf({L"a", L"b", L"c"});
    array.removeAll();
    EXPECT_EQ(array.getSize(), 0);
    EXPECT_EQ(array.getCapacity(), 10);
    array.removeAll();
    EXPECT_EQ(array.getSize(), 0);
    array.add(L"d");
    EXPECT_EQ(array[0], L"d");
}

TEST(Array, OutOfBoundsAccessShowsMessageAndStaysInsideStorage) {
    qxm::RecordingMessageHandler messages;
    Array<double> empty;
    Array<double> three;
    for (double v : {1.0, 2.0, 3.0}) three.add(v);

    EXPECT_EQ(empty[0], 0.0);
    EXPECT_EQ(three[3], 0.0);  // one past the end, inside the capacity
    EXPECT_EQ(three[-1], 0.0);
    // The bad index still has to yield something writable, and the next bad access must read 0.0
    // again, not 99.
    three[10] = 99.0;  // a write goes nowhere in the array
    EXPECT_EQ(three[2], 3.0);
    EXPECT_EQ(three[10], 0.0);

    // The five are empty[0], three[3], three[-1] and the write and read of three[10]; three[2] is
    // valid.
    ASSERT_EQ(messages.messages().size(), 5u);
    for (const auto& m : messages.messages()) EXPECT_EQ(m.text, kOutOfBounds);
    EXPECT_EQ(three.getSize(), 3);
}

TEST(Array, CopiesAreIndependent) {
    Array<std::wstring> source = arrayOf({L"a", L"b"});
    Array<std::wstring> copy(source);
    EXPECT_EQ(copy.getCapacity(), source.getCapacity());
    copy[0] = L"changed";
    copy.add(L"c");
    EXPECT_EQ(source[0], L"a");
    EXPECT_EQ(source.getSize(), 2);

    Array<std::wstring> assigned;
    assigned = copy;
    EXPECT_EQ(assigned.getSize(), 3);
    EXPECT_EQ(assigned[0], L"changed");

    // Source and target are one object here, so an assignment that freed its storage before
    // copying would lose the elements.
    Array<std::wstring>& self = assigned;
    assigned = self;
    EXPECT_EQ(assigned.getSize(), 3);
    EXPECT_EQ(assigned[2], L"c");
}

TEST(Array, ArrayOfPointersOwnsOnlyThePointers) {
    int value = 7;
    {
        Array<int*> pointers;
        pointers.add(&value);
        pointers.removeAll();
    }
    EXPECT_EQ(value, 7);
}

}  // namespace
