#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Connection.h"
#include "Cursor.h"
#include "ReadAheadRows.h"
#include "StatementUse.h"

namespace qxm {

// What a dynaset's query keeps: parameters of stored queries ("pX" = v keeps the rows
// whose [X] is v; -1 keeps every row) and a filter. They belong to the record set, not to
// one opening.
struct DynasetCriteria {
    std::map<std::wstring, long> parameters;  // upper-case name -> value
    std::wstring filter;
};

// A dynaset: it takes the keys of its rows when it runs its query and reads each row when
// it becomes current; rows deleted meanwhile are skipped. A snapshot, and a query whose rows
// carry no key of their table, are read whole.
class DynasetCursor final : public Cursor {
public:
    DynasetCursor(Connection& connection, const SourceInfo& source, RowBuffer& row,
                  const DynasetCriteria& criteria, bool snapshot = false);

    void first() override;
    void last() override;
    void step(Direction direction) override;
    bool find(const FilterExpression& filter, bool afterCurrent) override;
    void requery() override;
    void reread() override;
    long count() const override;
    bool moveTo(const DbKey& bookmark) override;
    void rowAdded(const DbKey& key) override;
    void rowRekeyed(const DbKey& key) override;

private:
    void buildWhere();
    // The rows of the query with the given condition: keys (with the rows, when ahead), or
    // rows whole.
    DynasetRows read(const std::string& where, const DbKey& values, bool ahead);
    // The rows from the thread's QueryReadAhead, when it has (or now reads) them.
    bool takeReadAhead();
    // The dynaset's own query: kept prepared, unless a filter shapes it.
    StatementUse query(const std::string& sql);
    // A state of the database as the connection reads it: in a transaction that reads one
    // state (Connection::readsOneState), its number and the writes through the connection
    // before. None outside such a transaction: every read may see another.
    using State = Connection::ReadingState;
    std::optional<State> readingState() const;
    // Whether the rows of the last query are what it would give now: the same condition,
    // the same state.
    bool lastQueryHolds() const;
    void noteQuery();
    // Loads the row at index i; false when it was deleted since.
    bool load(long i);
    // Goes from index i in direction step to the first row that still exists.
    void moveFrom(long i, int step);
    // Whether bookmark is the key of row i (its place, for rows read whole).
    bool isBookmarkOf(const DbKey& bookmark, long i) const;

    const DynasetCriteria& criteria_;
    const bool wholeRows_;  // rows read whole at the query, not by key when current
    // The keys of the rows (or, without a key, the rows themselves) and the index of the
    // current one (-1 before the first, size after the last).
    std::vector<DbKey> keys_;
    std::vector<std::vector<DbValue>> rows_;
    // Rows read with their keys (Connection::readsRowsAhead, or a QueryReadAhead in a
    // transaction that reads one state), each taken once, while the connection's changes
    // and its reading state are still those of the query.
    std::vector<std::vector<DbValue>> ahead_;
    std::uint64_t aheadOf_ = 0;
    std::optional<State> aheadIn_;
    long position_ = -1;
    std::string where_;         // " WHERE ..." from the parameters and the filter
    int parameterColumn_ = -1;  // the column of the one parameter that selects, if one does
    std::vector<DbValue> whereValues_;
    // The last query: its condition and the state it read; the state the current row was
    // read in.
    struct LastQuery {
        std::string where;
        std::vector<DbValue> values;
        std::optional<State> state;
    };
    std::optional<LastQuery> lastQuery_;
    std::optional<State> rowReadIn_;
};

}  // namespace qxm
