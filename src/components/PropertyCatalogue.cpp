/*
 * Builds one immutable table that ties numeric property identifiers to members of
 * PureComponentData, each entry with its conversion, default value and default unit. The
 * constructor appends entries through a FieldList, whose order becomes the loading order, then
 * takes the finished vector and builds a second one from identifier to position. Lookups by
 * identifier go through that index and give null for an unknown one. Entries hold accessor
 * functions rather than addresses, so the table is independent of any particular component object.
 */
#include "PropertyCatalogue.h"

#include <algorithm>
#include <initializer_list>

namespace qxm {
namespace {

using D = PureComponentData;
constexpr double kNone = kNotSet;  // no entry in the default table

// Element i of a member: a scalar, an array, or a run of equal sets laid end to end.
template <class T>
T& element(T& member, int) {
    // The index is ignored, so a scalar can share the accessor signature that arrays need.
    return member;
}
template <class T, std::size_t N>
T& element(std::array<T, N>& member, int i) {
    return member[i];
}
// More specialized than the overload above, so it wins for nested arrays. The flat index splits
// into set and position: with N = 10, i = 23 reaches member[2][3].
template <class T, std::size_t N, std::size_t M>
T& element(std::array<std::array<T, N>, M>& member, int i) {
    return member[i / N][i % N];
}

// The member pointer is a template argument, so each member gets a plain function of its own,
// whose address fits Element<T>. A member whose element type differs from T fails to compile
// instead of being misread.
template <auto Member>
auto& at(D& data, int i) {
    return element(data.*Member, i);
}

template <class T>
using Element = T& (*)(D&, int);

// Appends fields in loading order.
class FieldList {
public:
    // Registers element 0, which for a scalar member is the member itself.
    void number(long id, Element<double> member, Conversion conversion = Conversion::AsStored,
                double defaultValue = kNone) {
        fields_.push_back({id, MemberSlot<double>{member, 0}, conversion, defaultValue});
    }
    void shortInteger(long id, Element<short> member, int index = 0) {
        fields_.push_back({id, MemberSlot<short>{member, index}});
    }
    void text(long id, Element<std::wstring> member, int index = 0,
              const wchar_t* defaultUnit = L"") {
        fields_.push_back({id, MemberSlot<std::wstring>{member, index}, Conversion::AsStored, kNone,
                           defaultUnit});
    }
    // Conversion and defaults are left out here, as in shortInteger, and so take whatever
    // PropertyField's own initializers give.
    void phase(long id, Element<PHASE> member) {
        fields_.push_back({id, MemberSlot<PHASE>{member, 0}});
    }

    // count doubles at consecutive identifiers from firstId into elements firstIndex...,
    // with their defaults in order (kNone for none; missing trailing entries are none).
    void numbers(long firstId, Element<double> member, int count,
                 std::initializer_list<double> defaults = {}, int firstIndex = 0) {
        for (int i = 0; i < count; ++i) {
            // The size check makes a short list legal: with {} every field gets kNone.
            const double defaultValue =
                i < static_cast<int>(defaults.size()) ? defaults.begin()[i] : kNone;
            // The conversion is AsStored throughout; a parameter set carries its units as text
            // fields beside it instead.
            fields_.push_back({firstId + i, MemberSlot<double>{member, firstIndex + i},
                               Conversion::AsStored, defaultValue});
        }
    }
    void texts(long firstId, Element<std::wstring> member, int count,
               std::initializer_list<const wchar_t*> defaultUnits = {}, int firstIndex = 0) {
        for (int i = 0; i < count; ++i)
            text(firstId + i, member, firstIndex + i,
                 i < static_cast<int>(defaultUnits.size()) ? defaultUnits.begin()[i] : L"");
    }

    // A parameter set: its parameters, then its units.
    void parameterSet(long firstId, Element<double> params, int count,
                      std::initializer_list<double> defaults, long firstUnitId,
                      Element<std::wstring> units,
                      std::initializer_list<const wchar_t*> unitDefaults, int set = 0) {
        // The flat offset set * count lands at the start of a set only if count equals the length
        // of the member's inner array. For the second liquid inorganic set (set = 1, count = 10),
        // identifiers 260 to 269 fill elements 10 to 19.
        numbers(firstId, params, count, defaults, set * count);
        // At least two unit fields are registered, even for an empty default list, whose units
        // then default to empty text. Four defaults give four fields, so set 1 starts at unit
        // element 4.
        const int unitCount = std::max<int>(2, unitDefaults.size());
        texts(firstUnitId, units, unitCount, unitDefaults, set * unitCount);
    }

    // Moves the list out, so it is called once, after the last field has been appended.
    std::vector<PropertyField> take() { return std::move(fields_); }

private:
    std::vector<PropertyField> fields_;
};

// Coefficients B to E and the lower bound default to 0, the upper bound to 1000.
const std::initializer_list<double> kSevenParameterDefaults = {kNone, 0, 0, 0, 0, 0, 1000};

// Inorganic temperature ranges: 14 identifiers each, ten parameters then four units.
constexpr long kInorganicStride = 14;
// At namespace scope the array behind an initializer_list lives as long as the list, so passing
// the list by value, which copies no elements, is valid for every set.
const std::initializer_list<double> kInorganicDefaults = {kNone, kNone, kNone, 0, 0, 0, 0, 0, 0, 0};
const std::initializer_list<const wchar_t*> kInorganicUnits = {L"K", L"J/kmole", L"J/kmole-K",
                                                               L"J/kmole-K"};

}  // namespace

const PropertyCatalogue& PropertyCatalogue::instance() {
    // Built on the first call; the language makes that initialization happen once even with
    // concurrent callers.
    static const PropertyCatalogue catalogue;
    return catalogue;
}

const PropertyField* PropertyCatalogue::find(long id) const {
    // The bounds are tested before indexing, and -1 marks an identifier in range that no field
    // uses.
    if (id < 0 || id >= static_cast<long>(indexById_.size()) || indexById_[id] < 0) return nullptr;
    return &fields_[indexById_[id]];
}

// The order is the loading order: the molecular weight comes first because later
// conversions and fallbacks use it, and the critical constants before the Rackett factor.
PropertyCatalogue::PropertyCatalogue() {
    using enum Conversion;
    FieldList f;

    f.number(1, at<&D::molecularWeight_>, AsStored, 18.02);
    f.number(35, at<&D::tBoil_>, ToInternal, 373.15);
    f.number(36, at<&D::tFreeze_>, ToInternal);
    f.number(31, at<&D::tCrit_>, ToInternal);
    f.number(32, at<&D::pCrit_>, ToInternal);
    f.number(33, at<&D::vCrit_>, ToInternal);
    f.number(64, at<&D::rktzra_>);
    f.number(34, at<&D::zCrit_>);

    f.number(65, at<&D::bod_>, AsStored, 0);
    f.number(66, at<&D::cod_>, AsStored, 0);
    f.number(67, at<&D::thOD_>, AsStored, 0);
    f.number(68, at<&D::toc_>, AsStored, 0);
    f.number(69, at<&D::nitrogen_>, AsStored, 0);
    f.number(70, at<&D::btuContent_>, ToInternal);
    f.phase(30, at<&D::phase_>);
    f.number(71, at<&D::fixedHeatCapacity_>, ToInternalPerMole);
    f.number(113, at<&D::fixedLiquidDensity_>, ToInternalPerMole);
    f.number(114, at<&D::fixedSolidDensity_>, ToInternalPerMole);
    f.number(116, at<&D::voidFraction_>);
    f.number(137, at<&D::fixedVaporPressure_>, ToInternal);
    f.number(149, at<&D::fixedHeatOfVaporization_>, ToInternalPerMole);

    // No defaults, but identifiers 427 and 428 are still registered as unit fields.
    f.parameterSet(420, at<&D::solDensParam_>, 7, {}, 427, at<&D::solDensUOM_>, {});
    f.parameterSet(119, at<&D::liqDensParam_>, 7, {kNone, 0, kNone, 0, 0, 0, 1000}, 126,
                   at<&D::liqDensUOM_>, {L"kg/Cubic m", L"K"});
    f.parameterSet(138, at<&D::antParam_>, 9, {kNone, kNone, 0, 0, 0, 0, 0, 0, 1000}, 147,
                   at<&D::antUOM_>, {L"Pa", L"K"});
    f.parameterSet(150, at<&D::dhvlParam_>, 7, kSevenParameterDefaults, 157, at<&D::dhvlUOM_>,
                   {L"J/kmole", L"K"});
    f.parameterSet(429, at<&D::cpSolParam_>, 7, {}, 436, at<&D::cpSolUOM_>, {});
    f.parameterSet(94, at<&D::cpLiqParam_>, 7, kSevenParameterDefaults, 101, at<&D::cpLiqUOM_>,
                   {L"J/kmole-K", L"K"});
    f.parameterSet(72, at<&D::cpIdealGasParam_>, 7, kSevenParameterDefaults, 79,
                   at<&D::cpIdealGasUOM_>, {L"J/kmole-K", L"K"});
    f.parameterSet(128, at<&D::vSolParam_>, 7, kSevenParameterDefaults, 135, at<&D::vSolUOM_>,
                   {L"Cubic m/kmole", L"K"});
    f.parameterSet(103, at<&D::cpspo1Param_>, 8, {kNone, 0, 0, 0, 0, 0, 0, 1000}, 111,
                   at<&D::cpspo1UOM_>, {L"J/kmole-K", L"K"});
    f.parameterSet(81, at<&D::cpigParam_>, 11, {kNone, 0, 0, 0, 0, 0, 0, 1000}, 92,
                   at<&D::cpigUOM_>, {L"J/kmole-K", L"K"});
    f.parameterSet(159, at<&D::dhvlwtParam_>, 5, {kNone, kNone, 0.38, 0, 0}, 164,
                   at<&D::dhvlwtUOM_>, {L"J/kmole", L"K"});
    f.number(185, at<&D::fixedThermalConductivity_>, ToInternal);
    f.number(166, at<&D::fixedViscosity_>, ToInternal);
    f.parameterSet(176, at<&D::muLParam_>, 7, kSevenParameterDefaults, 183, at<&D::muLUOM_>,
                   {L"N-s/sqm", L"K"});
    f.parameterSet(167, at<&D::muVParam_>, 7, kSevenParameterDefaults, 174, at<&D::muVUOM_>,
                   {L"N-s/sqm", L"K"});
    f.parameterSet(195, at<&D::kLParam_>, 7, kSevenParameterDefaults, 202, at<&D::kLUOM_>,
                   {L"watt/m-K", L"K"});
    f.parameterSet(186, at<&D::kVParam_>, 7, kSevenParameterDefaults, 193, at<&D::kVUOM_>,
                   {L"watt/m-K", L"K"});

    // The three inorganic groups fill identifiers 204 to 371 without a gap: three sets from 204,
    // two from 246, seven from 274. One more set in any group would run into identifiers already
    // used, here 372 and up.
    for (int s = 0; s < 7; ++s)
        f.parameterSet(274 + kInorganicStride * s, at<&D::solidInorganicParam_>, 10,
                       kInorganicDefaults, 284 + kInorganicStride * s, at<&D::solidInorganicUOM_>,
                       kInorganicUnits, s);
    for (int s = 0; s < 2; ++s)
        f.parameterSet(246 + kInorganicStride * s, at<&D::liquidInorganicParam_>, 10,
                       kInorganicDefaults, 256 + kInorganicStride * s, at<&D::liquidInorganicUOM_>,
                       kInorganicUnits, s);
    for (int s = 0; s < 3; ++s)
        f.parameterSet(204 + kInorganicStride * s, at<&D::idealGasInorganicParam_>, 10,
                       kInorganicDefaults, 214 + kInorganicStride * s,
                       at<&D::idealGasInorganicUOM_>, kInorganicUnits, s);
    // Takes EQ_COUNT consecutive identifiers from 502, so a larger EQ_COUNT extends the range
    // upwards.
    f.numbers(502, at<&D::equationNumber_>, D::EQ_COUNT);

    f.texts(4, at<&D::regulatoryCategory_>, 10);
    // Identifiers 38 + i and 48 + i fill element i of their two arrays.
    for (int i = 0; i < 10; ++i) f.shortInteger(38 + i, at<&D::atomNo_>, i);
    f.numbers(48, at<&D::noAtom_>, 10);
    f.number(58, at<&D::dhForm_>);
    f.number(59, at<&D::dgForm_>);
    f.number(372, at<&D::acentricFact_>);
    f.number(375, at<&D::dipoleMoment_>);
    f.number(376, at<&D::sg_>);
    f.number(377, at<&D::api_>);
    f.number(61, at<&D::hCom_>);
    f.number(385, at<&D::vlStd_>);
    f.number(391, at<&D::vlAtTB_>);
    f.number(63, at<&D::dhvlAtTB_>);
    f.number(396, at<&D::dhFormSolid_>);
    f.number(397, at<&D::dgFormSolid_>);
    // Registered without parameterSet, which would add a second unit field at 451.
    f.numbers(445, at<&D::watSolParam_>, 5);
    f.text(450, at<&D::watSolUOM_>);
    f.parameterSet(399, at<&D::surfTensParam_>, 7, {}, 406, at<&D::surfTensUOM_>, {});
    f.parameterSet(459, at<&D::solAntParam_>, 5, {}, 464, at<&D::solAntUOM_>, {});

    // The index below stores positions in this vector, so the order must be final by now.
    fields_ = f.take();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const long id = fields_[i].id;
        // Identifiers arrive unsorted, so the index grows on demand and new slots start at -1:
        // identifier 1 makes it two long, then 35 makes it 36 long with 2 to 34 empty.
        if (id >= static_cast<long>(indexById_.size())) indexById_.resize(id + 1, -1);
        // A repeated identifier would redirect find to the later field while both stayed in
        // fields_, so identifiers must be unique.
        indexById_[id] = static_cast<int>(i);
    }
}

}  // namespace qxm
