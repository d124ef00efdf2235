#include "Connection.h"

#include <set>

#include "SourceInfo.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm {
namespace {

// "[Name]" and " Name " both name Name.
std::wstring bareName(const std::wstring& name) {
    const auto first = name.find_first_not_of(L" \t");
    const auto last = name.find_last_not_of(L" \t");
    std::wstring bare =
        first == std::wstring::npos ? std::wstring() : name.substr(first, last - first + 1);
    if (bare.size() >= 2 && bare.front() == L'[' && bare.back() == L']')
        bare = bare.substr(1, bare.size() - 2);
    return bare;
}

// The connections with an open transaction, kept whoever else holds them.
std::set<std::shared_ptr<Connection>>& connectionsInTransaction() {
    static std::set<std::shared_ptr<Connection>> connections;
    return connections;
}

}  // namespace

void Connection::keepWhileInTransaction(bool keep) {
    auto& kept = connectionsInTransaction();
    if (keep) {
        if (auto self = weak_from_this().lock()) kept.insert(std::move(self));
        return;
    }
    // The last holder may be this set: the connection goes when the function has returned.
    std::shared_ptr<Connection> self = weak_from_this().lock();
    if (self) kept.erase(self);
}

void Connection::begin(bool forWriting, Level level) {
    beginLevel(forWriting);
    // The engine's depth is the truth: levels it ended itself are forgotten here.
    levels_.resize(static_cast<std::size_t>(transactionDepth()), Level::Host);
    if (!levels_.empty()) levels_.back() = level;
}

bool Connection::writesAtHostLevel() const {
    const auto depth = static_cast<std::size_t>(transactionDepth());
    return depth > 0 && (depth > levels_.size() || levels_[depth - 1] == Level::Host);
}

StatementUse Connection::use(Statement& cached) {
    if (!cached.inUse()) return StatementUse(cached);
    return StatementUse(prepareOnce(cached.sql()));
}

std::shared_ptr<const SourceInfo> Connection::source(const std::wstring& name) {
    const std::wstring key = toUpperAscii(name);
    if (auto found = sources_.find(key); found != sources_.end()) return found->second;
    const std::wstring bare = bareName(name);
    if (bare.empty()) throw DbError(L"Cannot open a record set without a table or query name.");
    auto info = readSource(bare);
    sources_.emplace(key, info);
    return info;
}

}  // namespace qxm
