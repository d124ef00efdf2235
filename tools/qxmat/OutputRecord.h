#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qxmat {

// A value as a command gives it: not set, a number, a whole number, a yes or no, or a text.
using Scalar = std::variant<std::monostate, double, long long, bool, std::string>;

// A number, or not set when it is the library's mark for "not set".
Scalar numberOrNotSet(double value);

// A value in one unit.
struct Measure {
    Scalar value;
    std::string unit;
};

// One named value: in its unit (none for a ratio, a count or a text), where it has one also in
// the unit a user reads, and where it came from.
struct Field {
    std::string name;
    Scalar value;
    std::string unit;
    std::optional<Measure> user;
    std::string source;
};

class Record;

// A named part of a record: a section (one record, shown under its title) or a list (one
// record per item).
struct RecordPart {
    std::string name;
    std::string title;
    bool list = false;
    std::vector<Record> items;
};

// What a command prints, built once whatever the output format: its fields in order, then its
// sections and lists. Names are unique within a record and its sections, so that every value
// has a column of its own in a table.
class Record {
public:
    // label: the field whose text names this record as an item of a list.
    explicit Record(std::string label = {}) : label_(std::move(label)) {}

    Field& add(std::string name, Scalar value, std::string unit = {});
    // A new section; the reference stays valid as further parts are added.
    Record& section(std::string name, std::string title = {});
    // A new list, to which the command adds its items.
    std::vector<Record>& list(std::string name, std::string title = {});

    const std::vector<Field>& fields() const { return fields_; }
    const std::deque<RecordPart>& parts() const { return parts_; }
    const std::string& label() const { return label_; }
    // Nothing when the record has no such field or part.
    const Field* field(std::string_view name) const;
    const RecordPart* part(std::string_view name) const;

private:
    std::string label_;
    std::vector<Field> fields_;
    std::deque<RecordPart> parts_;
};

// The field's text as a message or a table shows it; empty when not set.
std::string scalarText(const Scalar& value);

}  // namespace qxmat
