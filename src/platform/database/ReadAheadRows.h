#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "qxmaterial/platform/DbValue.h"

namespace qxm {

class Connection;

// The rows of a dynaset: the keys of its rows and the rows read with them, or rows read
// whole (no keys).
struct DynasetRows {
    std::vector<DbKey> keys;
    std::vector<std::vector<DbValue>> rows;
};

// The whole tables and queries read while a QueryReadAhead lives, by the value of the
// parameter column they are opened for.
class ReadAheadRows {
public:
    // The store of the thread's QueryReadAhead; null when none lives.
    static ReadAheadRows* active();

    struct Read {
        std::weak_ptr<const Connection> connection;  // a connection made later is another
        std::uint64_t changes = 0;                   // the connection's, when read
        // The one state of the database the transaction it was read in reads (rows are read
        // ahead only there: outside it another client may write at any moment).
        std::optional<std::pair<long, std::uint64_t>> state;
        std::map<DbValue, DynasetRows> byValue;
    };
    // The read of source in that form, by column; null when there is none yet, or it is
    // older than a write through the connection or than the transaction it was read in.
    Read* find(const Connection& connection, const std::wstring& source, int column,
               bool wholeRows);
    Read& add(const Connection& connection, const std::wstring& source, int column, bool wholeRows);

private:
    using Key = std::tuple<const Connection*, std::wstring, int, bool>;
    std::map<Key, Read> reads_;
};

}  // namespace qxm
