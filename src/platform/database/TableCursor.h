#pragma once

#include <array>
#include <string>
#include <vector>

#include "Cursor.h"
#include "SourceInfo.h"

namespace qxm {

// A table-type cursor: it moves in the order of the current index (then the key) and reads
// the database at each move, from where the current row stands in that order, so that rows
// others add or delete meanwhile are seen. Seeks use statements prepared once per index.
class TableCursor final : public Cursor {
public:
    TableCursor(Connection& connection, const SourceInfo& source, RowBuffer& row);

    void first() override;
    void last() override;
    void step(Direction direction) override;
    bool find(const FilterExpression& filter, bool afterCurrent) override;
    bool seek(Comparison comparison, std::span<const DbValue> values) override;
    void setIndex(const std::wstring& name) override;
    void requery() override;
    void reread() override;
    long count() const override;
    bool moveTo(const DbKey& bookmark) override;

private:
    // Seek statements per comparison and number of values, for up to this many values.
    static constexpr std::size_t kCachedSeekWidth = 9;

    void setOrder();
    // The order values of the current row.
    DbKey orderValues() const;
    // Reads the first row of "selectRow + condition + order"; false when there is none.
    bool read(const std::string& condition, std::span<const DbValue> values, bool descending,
              bool filtered = false);
    // The first row, or the last one, in the order of moves.
    void toEnd(bool last);
    Statement& seekStatement(Comparison comparison, std::size_t count);

    std::string selectRow_;  // "SELECT key, columns FROM source"
    std::string oneRow_;     // the engine's " LIMIT 1"
    const SourceInfo::Index* index_ = nullptr;
    std::vector<std::string> orderExpressions_;  // index columns, then the key
    std::vector<int> orderColumns_;  // per expression: a column, or -1 for the row identity
    std::array<Statement*, 5 * kCachedSeekWidth> seekStatements_{};
};

}  // namespace qxm
