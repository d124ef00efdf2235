#include "PgStatement.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "PgConnection.h"
#include "PgDialect.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/NumberText.h"

namespace qxm {
namespace {

// The statement changes rows (the record sets' INSERT, UPDATE and DELETE).
bool isWrite(const std::string& sql) {
    const auto start = sql.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return false;
    std::string verb = sql.substr(start, 6);
    for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return verb == "INSERT" || verb == "UPDATE" || verb == "DELETE";
}

// Type identifiers of the server's built-in types (pg_type.oid).
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return formatNumber(value);
}

// The server's "Infinity", "-Infinity" and "NaN" read as from_chars reads them.
double parseDouble(const char* text) {
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

std::int64_t parseInt(const char* text) {
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, value).ptr != end)
        return static_cast<std::int64_t>(parseDouble(text));
    return value;
}

}  // namespace

PgStatement::PgStatement(PgConnection& connection, std::string sql, bool kept)
    : connection_(connection),
      sql_(std::move(sql)),
      translated_(pg::translateStatement(sql_)),
      kept_(kept),
      writes_(isWrite(translated_)) {
    if (kept_) prepareOnServer();
}

// A kept statement lives as long as its session: the server frees it with the session.
PgStatement::~PgStatement() = default;

void PgStatement::prepareOnServer() const {
    PGconn* session = connection_.session();
    name_ = connection_.nextStatementName();
    Result prepared(PQprepare(session, name_.c_str(), translated_.c_str(), 0, nullptr));
    if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        name_.clear();
        connection_.fail(prepared.get());
    }
    preparedIn_ = connection_.generation();
}

void PgStatement::bind(int index, const DbValue& value) {
    if (index < 1) return;
    if (parameters_.size() < static_cast<std::size_t>(index))
        parameters_.resize(static_cast<std::size_t>(index));
    auto& slot = parameters_[static_cast<std::size_t>(index - 1)];
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        slot = std::to_string(*integer);
    else if (const auto* real = std::get_if<double>(&value))
        slot = numberText(*real);
    else if (const auto* text = std::get_if<std::string>(&value)) {
        // The server keeps no NUL in a text; it would cut the value short here.
        if (text->find('\0') != std::string::npos)
            throw DbError(L"A text holding a NUL character cannot be stored in the " +
                          connection_.where() + L".");
        slot = *text;
    } else
        slot.reset();
}

PgStatement::Result PgStatement::execute() const {
    std::vector<const char*> values;
    values.reserve(parameters_.size());
    for (const auto& parameter : parameters_)
        values.push_back(parameter ? parameter->c_str() : nullptr);
    const int count = static_cast<int>(values.size());
    PGconn* session = connection_.session();
    if (kept_ && preparedIn_ != connection_.generation()) prepareOnServer();
    if (connection_.takePendingBegin()) return beginningWith(session, values);
    if (!kept_)
        return Result(PQexecParams(session, translated_.c_str(), count, nullptr, values.data(),
                                   nullptr, nullptr, 0));
    return Result(
        PQexecPrepared(session, name_.c_str(), count, values.data(), nullptr, nullptr, 0));
}

bool PgStatement::send(PGconn* session, const std::vector<const char*>& values) const {
    const int count = static_cast<int>(values.size());
    return kept_ ? PQsendQueryPrepared(session, name_.c_str(), count, values.data(), nullptr,
                                       nullptr, 0)
                 : PQsendQueryParams(session, translated_.c_str(), count, nullptr, values.data(),
                                     nullptr, nullptr, 0);
}

// The first statement of a reading transaction goes with the transaction's BEGIN, in one
// pipeline: one round trip for both. The statement's result, or the BEGIN's failure.
PgStatement::Result PgStatement::beginningWith(PGconn* session,
                                               const std::vector<const char*>& values) const {
    const bool sent = PQenterPipelineMode(session) &&
                      PQsendQueryParams(session, PgConnection::readingBegin(), 0, nullptr, nullptr,
                                        nullptr, nullptr, 0) &&
                      send(session, values) && PQpipelineSync(session);
    // Results come as: BEGIN's, null, the statement's, null, the pipeline's end.
    std::vector<Result> results;
    for (int nulls = 0; sent && nulls < 3;) {
        PGresult* next = PQgetResult(session);
        if (!next) {
            if (++nulls == 3 || PQstatus(session) != CONNECTION_OK) break;
            continue;
        }
        if (PQresultStatus(next) == PGRES_PIPELINE_SYNC) {
            PQclear(next);
            break;
        }
        results.emplace_back(next);
    }
    PQexitPipelineMode(session);
    if (!results.empty() && PQresultStatus(results[0].get()) != PGRES_COMMAND_OK)
        return std::move(results[0]);
    if (results.size() < 2) return Result(nullptr);
    return std::move(results[1]);
}

// A write outside a transaction is a writing transaction of its own: it takes the write lock
// as every writer does (as SQLite's lone writes take the file's), so that it never slips in
// between another client's read and write of the same row.
void PgStatement::run() const {
    if (!writes_ || connection_.inTransaction() || connection_.readOnly()) {
        runOnce();
        return;
    }
    connection_.begin(true);
    try {
        runOnce();
        connection_.commit();
    } catch (const DbError&) {
        connection_.rollbackAll();
        throw;
    }
}

void PgStatement::runOnce() const {
    // Outside SQL in a transaction runs under a savepoint: its failure must not abort the
    // transaction around it.
    const bool guarded = !kept_ && connection_.inTransaction();
    if (guarded) connection_.run("SAVEPOINT qxm_statement");
    Result result = execute();
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (guarded && PQstatus(connection_.session()) == CONNECTION_OK)
            PQclear(PQexec(connection_.session(), "ROLLBACK TO SAVEPOINT qxm_statement"));
        connection_.fail(result.get());
    }
    if (guarded) connection_.run("RELEASE SAVEPOINT qxm_statement");
    result_ = std::move(result);
    row_ = -1;
}

bool PgStatement::step() {
    if (!result_) run();
    if (row_ + 1 >= PQntuples(result_.get())) {
        row_ = PQntuples(result_.get());
        return false;
    }
    ++row_;
    return true;
}

const char* PgStatement::value(int index) const {
    if (!result_ || row_ < 0 || row_ >= PQntuples(result_.get()) || index < 0 ||
        index >= PQnfields(result_.get()) || PQgetisnull(result_.get(), row_, index))
        return nullptr;
    return PQgetvalue(result_.get(), row_, index);
}

DbValue PgStatement::column(int index) const {
    const char* text = value(index);
    if (!text) return {};
    switch (PQftype(result_.get(), index)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return parseInt(text);
        case kBool:
            return static_cast<std::int64_t>(text[0] == 't');
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return parseDouble(text);
        default:
            return std::string(text,
                               static_cast<std::size_t>(PQgetlength(result_.get(), row_, index)));
    }
}

std::int64_t PgStatement::columnInt(int index) const {
    const char* text = value(index);
    if (!text) return 0;
    if (PQftype(result_.get(), index) == kBool) return text[0] == 't';
    return parseInt(text);
}

int PgStatement::columnCount() const {
    if (!result_) run();
    return PQnfields(result_.get());
}

void PgStatement::reset() {
    result_.reset();
    row_ = -1;
}

}  // namespace qxm
