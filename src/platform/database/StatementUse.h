#pragma once

#include <memory>
#include <utility>

#include "Statement.h"

namespace qxm {

// The use of a prepared statement for one execution: it is reset (a cached statement) or
// finalized (one of its own) when the use goes, so that no statement stays active between
// calls of the layer and transactions can always commit or roll back.
class StatementUse {
public:
    // A statement its connection keeps; it must not be in use already.
    explicit StatementUse(Statement& cached) : statement_(&cached) { statement_->setInUse(true); }
    // A statement of its own, for one use.
    explicit StatementUse(std::unique_ptr<Statement> own)
        : statement_(own.get()), own_(std::move(own)) {}
    ~StatementUse() {
        if (own_) return;  // finalized with it
        statement_->reset();
        statement_->setInUse(false);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    Statement* operator->() const { return statement_; }
    Statement& operator*() const { return *statement_; }

    // Binds values[0..] to the parameters from first on.
    template <class Values>
    void bindAll(const Values& values, int first = 1) {
        for (const DbValue& value : values) statement_->bind(first++, value);
    }

private:
    Statement* statement_;
    std::unique_ptr<Statement> own_;
};

}  // namespace qxm
