#include "qxmaterial/platform/Transaction.h"

#include "Connection.h"
#include "qxmaterial/platform/Database.h"
#include "qxmaterial/platform/DbError.h"

namespace qxm {

Transaction::Transaction(Database& database, Purpose purpose)
    : Transaction(database.connection(), purpose) {}

Transaction::Transaction(std::shared_ptr<Connection> connection, Purpose purpose)
    : connection_(std::move(connection)), level_(0), transaction_(0) {
    if (!connection_) throw DbError(L"The database is not open.");
    connection_->begin(purpose == Purpose::Writing, Connection::Level::Call);
    level_ = connection_->transactionDepth();
    transaction_ = connection_->transactionNumber();
}

Transaction::~Transaction() {
    try {
        rollback();
    } catch (const DbError&) {
        // The level goes either way; a destructor has no one to tell.
    }
}

bool Transaction::isOpen() const {
    return level_ > 0 && connection_->transactionDepth() == level_ &&
           connection_->transactionNumber() == transaction_;
}

void Transaction::commit() {
    if (!isOpen()) return;
    level_ = 0;
    connection_->commit();
}

void Transaction::rollback() {
    if (!isOpen()) return;
    level_ = 0;
    connection_->rollback();
}

}  // namespace qxm
