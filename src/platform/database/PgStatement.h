#pragma once

#include <libpq-fe.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Statement.h"

namespace qxm {

class PgConnection;

// A statement of the PostgreSQL engine, prepared from the server's own SQL as it is given
// ("$1" parameters, see SqlDialect::statement). Values travel as text (numbers in their shortest
// exact form), so that the server reads each parameter as the type its place asks for; a
// result is read whole when the statement first runs, then stepped through. A kept
// statement is prepared on the server once per session; one for a single use runs with its
// text. One through a cursor (in a transaction) reads its rows in batches instead, asking
// for the next batch before the client reads the rows of this one.
class PgStatement final : public Statement {
public:
    PgStatement(PgConnection& connection, std::string sql, bool kept);
    ~PgStatement() override;

    // A statement for one use whose rows come through a cursor of the open transaction.
    static std::unique_ptr<PgStatement> throughCursor(PgConnection& connection,
                                                      const std::string& sql);
    // Takes the answer on its way before the session's next command, to be read when its
    // rows are reached.
    void holdAnswer() const;

    const std::string& sql() const override { return sql_; }
    void bind(int index, const DbValue& value) override;
    bool step() override;
    DbValue column(int index) const override;
    std::int64_t columnInt(int index) const override;
    bool columnIsNull(int index) const override;
    long columnLong(int index) const override;
    double columnDouble(int index) const override;
    std::string columnUtf8(int index) const override;
    int columnCount() const override;
    void reset() override;

private:
    struct ResultDeleter {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    using Result = std::unique_ptr<PGresult, ResultDeleter>;

    // What the server answered, and whether the statement ran under a savepoint of its own
    // (to be rolled back to when it failed).
    struct Outcome {
        Result result;
        bool underSavepoint;
    };

    // The statement runs when its first row or its shape is asked for (start: and a cursor's
    // first batch is read).
    void start() const;
    void run() const;
    void runOnce() const;
    Outcome execute(bool underSavepoint) const;
    Result exec(PGconn* session, const std::vector<const char*>& values) const;
    bool send(PGconn* session, const std::vector<const char*>& values) const;
    Outcome pipelined(PGconn* session, const std::vector<const char*>& values,
                      const std::vector<const char*>& before,
                      const std::vector<const char*>& after) const;
    void prepareOnServer() const;
    // The cursor's next batch made current, the one after it asked for; false after the
    // last.
    bool nextBatch() const;
    void askForBatch() const;
    const char* value(int index) const;

    PgConnection& connection_;
    std::string sql_;
    bool kept_;
    bool writes_;
    mutable std::string name_;
    mutable long preparedIn_ = -1;  // the session generation it was prepared in
    std::vector<std::optional<std::string>> parameters_;
    mutable Result result_;
    mutable int row_ = -1;
    // Through a cursor: its name, the answer asked for (and whether it is on its way or held
    // already), whether the last batch is read.
    std::string cursor_;
    mutable bool answerComing_ = false;
    mutable long answerGeneration_ = -1;
    mutable Result held_;
    mutable bool lastBatch_ = false;
};

}  // namespace qxm
