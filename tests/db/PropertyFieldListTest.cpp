#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "SchemaDatabase.h"
#include "qxmaterial/db/CMaterialSet.h"
#include "qxmaterial/db/CQXInorganicPropertiesSet.h"
#include "qxmaterial/db/CQXPureCompPropertiesSet.h"
#include "qxmaterial/db/CQXThermoPropertiesSet.h"
#include "qxmaterial/db/CQXTransportPropertiesSet.h"
#include "qxmaterial/platform/MessageBox.h"
#include "qxmaterial/platform/WideString.h"

// Each record's field list read element by element, on its own, against the record's
// property table (its fields) and the rows written and read back.
namespace {

using qxm::kNotSetInt;
using qxm::test::SchemaDatabase;
using Address = std::variant<double*, short*, std::wstring*>;

// One element of a member of a field list, with the identifier of its row; a unit member
// shares the row of its value.
struct Element {
    Address address;
    long id;
    bool isUnit = false;
};

class ListedElements {
public:
    template <class T>
    void add(T& element, long id, bool isUnit = false) {
        elements_.push_back({&element, id, isUnit});
    }
    template <class T, std::size_t N>
    void add(std::array<T, N>& run, long firstId, long stride = 1) {
        for (std::size_t i = 0; i < N; ++i) add(run[i], firstId + stride * static_cast<long>(i));
    }
    const std::vector<Element>& elements() const { return elements_; }

private:
    std::vector<Element> elements_;
};

// The elements of one line of a field list, in the values v, into listed.
#define LISTED(Kind, Member, ...) LISTED_##Kind(Member, __VA_ARGS__)
#define LISTED_Value(Member, Id) listed.add(v.Member, qxm::property::Id);
#define LISTED_ValueWithUnit(Member, Id, UnitMember, Conversion, Quantity) \
    listed.add(v.Member, qxm::property::Id);                               \
    listed.add(v.UnitMember, qxm::property::Id, true);
#define LISTED_Values(Member, Count, FirstId, Defaults) \
    listed.add(v.Member, qxm::property::FirstId);
#define LISTED_Units(Member, Count, FirstId, Defaults) listed.add(v.Member, qxm::property::FirstId);
#define LISTED_Unit(Member, Id) listed.add(v.Member, qxm::property::Id);
#define LISTED_Text(Member, Id) listed.add(v.Member, qxm::property::Id);
#define LISTED_Shorts(Member, Count, FirstId) listed.add(v.Member, qxm::property::FirstId);
#define LISTED_Ranges(Member, Count, FirstBase)                                                \
    for (long s = 0; s < Count; ++s) {                                                         \
        const long base = qxm::property::FirstBase + qxm::property::kInorganicRangeStride * s; \
        listed.add(v.Member[s].Param, base);                                                   \
        listed.add(v.Member[s].UOM, base + qxm::property::kInorganicParameterCount);           \
    }
#define LISTED_RangeUnits(Member, Count, FirstBase)                                 \
    listed.add(v.Member,                                                            \
               qxm::property::FirstBase + qxm::property::kInorganicParameterCount + \
                   qxm::property::kInorganicUnitCount - 1,                          \
               qxm::property::kInorganicRangeStride);

// The master record's own kinds: its columns are not property rows, and of property 22 the
// unit is the field (its whole number goes with it).
#define LISTED_Column(Member, Type)
#define LISTED_Key(Member, ...)
#define LISTED_MaterialKind(Member, ...)
#define LISTED_WholeNumberWithUnit(Member, Id, UnitMember) \
    listed.add(v.UnitMember, qxm::property::Id);

// Each record: its set, how a test opens material 10, and its listed elements.
template <class RecordSet>
struct PropertyRecord {
    using Set = RecordSet;
    static BOOL open(Set& set) { return set.OpenSet(10, L"", L""); }
};
struct PureComp : PropertyRecord<CQXPureCompPropertiesSet> {
    static void list(qxm::PureCompValues& v, ListedElements& listed) {
        QXM_PURE_COMP_FIELDS(LISTED)
    }
};
struct Thermo : PropertyRecord<CQXThermoPropertiesSet> {
    static void list(qxm::ThermoValues& v, ListedElements& listed) { QXM_THERMO_FIELDS(LISTED) }
};
struct Transport : PropertyRecord<CQXTransportPropertiesSet> {
    static void list(qxm::TransportValues& v, ListedElements& listed) {
        QXM_TRANSPORT_FIELDS(LISTED)
    }
};
struct Inorganic : PropertyRecord<CQXInorganicPropertiesSet> {
    static void list(qxm::InorganicValues& v, ListedElements& listed) {
        QXM_INORGANIC_FIELDS(LISTED)
    }
};

// A value of its own for the element of row id.
void fill(double* value, long id) {
    *value = id + 0.25;
}
void fill(short* value, long id) {
    *value = static_cast<short>(id);
}
void fill(std::wstring* value, long id) {
    *value = L"T" + std::to_wstring(id);
}

bool sameAddress(const Address& a, const qxm::RecordField& field) {
    return std::visit([&](auto* p) { return static_cast<const void*>(p); }, a) ==
           std::visit([&](auto* p) { return static_cast<const void*>(p); }, field.value);
}

template <class Record>
class PropertyFieldList : public ::testing::Test {
protected:
    using Set = typename Record::Set;

    ~PropertyFieldList() override { Set::Destroy(); }

    ListedElements listed() {
        ListedElements listed;
        Record::list(set, listed);
        return listed;
    }

    SchemaDatabase db;
    qxm::RecordingMessageHandler messages;
    Set& set = *Set::Instance();
};

struct Material {
    using Set = CMaterialSet;
    static BOOL open(Set& set) { return set.OpenSet(10, L""); }
    static void list(qxm::MaterialValues& v, ListedElements& listed) { QXM_MATERIAL_FIELDS(LISTED) }
};

using Records = ::testing::Types<PureComp, Thermo, Transport, Inorganic, Material>;
TYPED_TEST_SUITE(PropertyFieldList, Records);

// Every element the list declares is one field of the table, at the list's identifier, with
// its unit where the list gives one; the table has no field the list does not declare.
TYPED_TEST(PropertyFieldList, TheTableHasEveryListedElementAtItsIdentifier) {
    const ListedElements listed = this->listed();
    std::vector<qxm::RecordField> fields = this->set.Fields();
    std::size_t values = 0;
    for (const Element& element : listed.elements()) {
        std::vector<const qxm::RecordField*> matches;
        for (const qxm::RecordField& field : fields) {
            const bool reaches = element.isUnit
                                     ? field.unit == std::get<std::wstring*>(element.address)
                                     : sameAddress(element.address, field);
            if (reaches) matches.push_back(&field);
        }
        ASSERT_EQ(matches.size(), 1u) << "row " << element.id;
        EXPECT_EQ(matches[0]->propertyID, element.id) << qxm::toUtf8(matches[0]->name);
        if (!element.isUnit) ++values;
    }
    std::size_t stored = 0;
    for (const qxm::RecordField& field : fields) stored += field.propertyID != kNotSetInt;
    EXPECT_EQ(stored, values);
}

// Every listed element, given a value of its own, is written as its row and read back.
TYPED_TEST(PropertyFieldList, EveryListedElementIsReadBackAfterAWrite) {
    this->db.addMaterial(10, L"Ethanol");
    ASSERT_TRUE(TypeParam::open(this->set));
    this->set.Edit();
    const ListedElements listed = this->listed();  // the current values' elements
    for (const Element& element : listed.elements()) {
        std::visit([&](auto* value) { fill(value, element.id + (element.isUnit ? 1000 : 0)); },
                   element.address);
    }
    ASSERT_TRUE(this->set.Update());

    ASSERT_TRUE(TypeParam::open(this->set));
    for (const Element& element : listed.elements()) {
        std::visit(
            [&](auto* value) {
                auto expected = *value;
                fill(&expected, element.id + (element.isUnit ? 1000 : 0));
                EXPECT_EQ(*value, expected) << "row " << element.id;
            },
            element.address);
    }
    EXPECT_TRUE(this->set.Delete());
    EXPECT_TRUE(this->messages.empty());
}

}  // namespace
