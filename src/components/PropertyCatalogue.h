#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "qxmaterial/components/PureComponentData.h"

namespace qxm {

// How a double read from a property row reaches its member.
enum class Conversion {
    AsStored,
    ToInternal,         // from the row's unit, without molecular weight
    ToInternalPerMole,  // from the row's unit with the molecular weight: mass basis to molar
};

// A member of PureComponentData, reached by element index (0 for a scalar member).
template <class T>
struct MemberSlot {
    T& (*element)(PureComponentData& data, int index);
    int index;
    T& in(PureComponentData& data) const { return element(data, index); }
};

// One property identifier of a component: where its row goes, how its value is converted,
// and its entry in the shared default table or its default unit.
struct PropertyField {
    long id;
    std::variant<MemberSlot<double>, MemberSlot<short>, MemberSlot<std::wstring>, MemberSlot<PHASE>>
        member;
    Conversion conversion = Conversion::AsStored;
    double defaultValue = kNotSet;     // kNotSet: no entry in the default table
    const wchar_t* defaultUnit = L"";  // stored when a unit row is missing or empty
};

// The one table from which a component is loaded: every property identifier that
// PureComponentData reads, in loading order.
class PropertyCatalogue {
public:
    static const PropertyCatalogue& instance();

    // Every field in loading order.
    const std::vector<PropertyField>& fields() const { return fields_; }
    // The field of an identifier, or null.
    const PropertyField* find(long id) const;

private:
    PropertyCatalogue();
    class Builder;

    std::vector<PropertyField> fields_;
    std::vector<int> indexById_;  // position in fields_ by identifier; -1 when none
};

}  // namespace qxm
