/*
 * Marks a cached statement as in use, then resets and releases it at the end; an owned one is
 * simply destroyed.
 */
#include "StatementUse.h"

#include <utility>

namespace qxm {

StatementUse::StatementUse(Statement& cached) : statement_(&cached) {
    statement_->setInUse(true);
}

StatementUse::StatementUse(std::unique_ptr<Statement> own)
    : statement_(own.get()), own_(std::move(own)) {}

StatementUse::~StatementUse() {
    if (own_) return;  // finalized with it
    statement_->reset();
    statement_->setInUse(false);
}

}  // namespace qxm
