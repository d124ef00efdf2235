#pragma once

#include <memory>

#include "qxmaterial/export.h"

namespace qxm {

class Connection;
class Database;

// A transaction of the default workspace of a database file, begun on construction (a
// savepoint inside one that is open already) and rolled back on destruction unless it was
// committed, so that no early return or exception leaves half a change behind. This is how
// a call of the library writes: when one of its writes fails, the error goes on, the guard
// takes back what the call wrote, and a transaction of the host's around it stays as the
// host left it. It holds the file's connection, so it may outlive the Database object it
// was begun through. A level that something else has ended meanwhile (the host's Rollback,
// an engine that ended the whole transaction itself, a lost server session) is not ended
// again, nor is a later transaction that stands where it stood.
//
//     qxm::Transaction transaction(database);
//     ... writes ...
//     transaction.commit();
class QXM_API Transaction {
public:
    // Writing: the file's write lock is taken when the transaction begins (waiting for
    // another process's writer up to the busy timeout there), so that a read followed by a
    // write never fails at once on a lock. Reading: others may write until it reads.
    enum class Purpose { Writing, Reading };

    explicit Transaction(Database& database, Purpose purpose = Purpose::Writing);
    // On an engine connection of the database layer itself (one that builds a new file).
    explicit Transaction(std::shared_ptr<Connection> connection,
                         Purpose purpose = Purpose::Writing);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Ends this level with its changes kept; DbError when the engine refuses (the whole
    // transaction is then rolled back: the engine could not keep it).
    void commit();
    // Ends this level with its changes undone.
    void rollback();
    bool isOpen() const;

private:
    std::shared_ptr<Connection> connection_;
    int level_;         // the transaction depth of the connection while this level is open
    long transaction_;  // which outermost transaction of the connection it belongs to
};

}  // namespace qxm
