#include "SourceInfo.h"

#include <utility>

#include "qxmaterial/platform/WideString.h"

namespace qxm {

SourceInfo::SourceInfo(Shape shape)
    : shape_(std::move(shape)), quoted_(quoteIdentifier(shape_.name)) {
    if (rowidKey()) {
        keySelect_ = shape_.rowIdentity;
        keyCondition_ = shape_.rowIdentity + " = ?";
        return;
    }
    for (std::size_t i = 0; i < shape_.keyColumns.size(); ++i) {
        const std::string& column =
            shape_.columns[static_cast<std::size_t>(shape_.keyColumns[i])].quoted;
        keySelect_ += (i ? ", " : "") + column;
        keyCondition_ += (i ? " AND " : "") + column + " = ?";
    }
}

std::string SourceInfo::quoteIdentifier(std::wstring_view name) {
    std::string out = "\"";
    for (char c : toUtf8(name)) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::vector<int> SourceInfo::keyShown(const std::vector<std::wstring>& baseKey,
                                      const std::map<std::wstring, int>& shown) {
    std::vector<int> key;
    for (const std::wstring& column : baseKey) {
        const auto found = shown.find(toUpperAscii(column));
        if (found == shown.end()) return {};
        key.push_back(found->second);
    }
    return key;
}

std::vector<std::wstring> SourceInfo::columnNames() const {
    std::vector<std::wstring> names;
    for (const Column& column : shape_.columns) names.push_back(column.name);
    return names;
}

int SourceInfo::findColumn(const std::vector<Column>& columns, std::wstring_view name) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (equalsNoCase(columns[i].name, name)) return static_cast<int>(i);
    return -1;
}

const SourceInfo::Index* SourceInfo::findIndex(std::wstring_view name) const {
    for (const Index& index : shape_.indexes)
        if (equalsNoCase(index.name, name)) return &index;
    return nullptr;
}

}  // namespace qxm
