#include "CsvWriter.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace qxmat {
namespace {

// One value of a row: what identifies its column among the rows, the column's name without
// the unit, the unit and the text.
struct Cell {
    std::string key;
    std::string title;
    std::string unit;
    std::string text;
};

std::string quoted(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string line(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += quoted(fields[i]);
    }
    return out + '\n';
}

std::string titled(const std::string& title, const std::string& unit) {
    return unit.empty() ? title : title + " (" + unit + ")";
}

void addCells(const Record& record, const std::string& prefix, bool asItem,
              std::vector<Cell>& cells) {
    for (const Field& f : record.fields()) {
        if (asItem && f.name == record.label()) continue;
        const std::string name = prefix + f.name;
        cells.push_back({name, name, f.unit, scalarText(f.value)});
        if (f.user) cells.push_back({name + "\n", name, f.user->unit, scalarText(f.user->value)});
        if (!f.source.empty()) cells.push_back({name + "\nsource", name + " source", {}, f.source});
    }
    for (const RecordPart& part : record.parts()) {
        if (!part.list) {
            addCells(part.items.front(), prefix, asItem, cells);
            continue;
        }
        for (const Record& item : part.items) {
            const Field* label = item.field(item.label());
            addCells(item, prefix + (label ? scalarText(label->value) + " " : ""), true, cells);
        }
    }
}

std::string oneRow(const Record& record) {
    std::vector<Cell> cells;
    addCells(record, {}, false, cells);
    std::vector<std::string> header, values;
    for (const Cell& cell : cells) {
        header.push_back(titled(cell.title, cell.unit));
        values.push_back(cell.text);
    }
    return line(header) + line(values);
}

// A column of the rows: its name, and where the unit is not the same in every row that has a
// value, the column of the units.
struct Column {
    std::string title;
    std::set<std::string> units;
    bool valueWithoutUnit = false;
    bool uniform() const { return units.size() <= 1 && !(units.size() == 1 && valueWithoutUnit); }
};

std::string rows(const std::vector<Record>& items) {
    if (items.empty()) return {};  // no rows name no columns
    std::vector<std::vector<Cell>> table;
    std::vector<std::string> order;
    std::map<std::string, Column> columns;
    for (const Record& item : items) {
        addCells(item, {}, false, table.emplace_back());
        for (const Cell& cell : table.back()) {
            auto [column, added] = columns.try_emplace(cell.key, Column{cell.title, {}, false});
            if (added) order.push_back(cell.key);
            if (!cell.unit.empty()) column->second.units.insert(cell.unit);
            if (cell.unit.empty() && !cell.text.empty()) column->second.valueWithoutUnit = true;
        }
    }
    std::vector<std::string> header;
    for (const std::string& key : order) {
        const Column& column = columns.at(key);
        if (!column.uniform()) {
            header.insert(header.end(), {column.title, column.title + " unit"});
            continue;
        }
        header.push_back(titled(column.title, column.units.empty() ? "" : *column.units.begin()));
    }
    std::string out = line(header);
    for (const std::vector<Cell>& cells : table) {
        std::vector<std::string> values;
        for (const std::string& key : order) {
            const auto cell = std::find_if(cells.begin(), cells.end(),
                                           [&](const Cell& c) { return c.key == key; });
            const bool found = cell != cells.end();
            values.push_back(found ? cell->text : "");
            if (!columns.at(key).uniform()) values.push_back(found ? cell->unit : "");
        }
        out += line(values);
    }
    return out;
}

}  // namespace

std::string csvOf(const Record& record, std::string_view rowsList) {
    if (rowsList.empty()) return oneRow(record);
    const RecordPart* list = record.part(rowsList);
    return rows(list ? list->items : std::vector<Record>{});
}

}  // namespace qxmat
