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
// text.
class PgStatement final : public Statement {
public:
    PgStatement(PgConnection& connection, std::string sql, bool kept);
    ~PgStatement() override;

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

    // The statement runs when its first row or its shape is asked for.
    void run() const;
    void runOnce() const;
    Outcome execute(bool underSavepoint) const;
    Result exec(PGconn* session, const std::vector<const char*>& values) const;
    bool send(PGconn* session, const std::vector<const char*>& values) const;
    Outcome pipelined(PGconn* session, const std::vector<const char*>& values,
                      const std::vector<const char*>& before,
                      const std::vector<const char*>& after) const;
    void prepareOnServer() const;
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
};

}  // namespace qxm
