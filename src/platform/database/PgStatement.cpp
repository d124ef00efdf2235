#include "PgStatement.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "PgConnection.h"
#include "qxmaterial/platform/DbError.h"
#include "qxmaterial/platform/NotSet.h"
#include "qxmaterial/platform/NumberText.h"

namespace qxm {
namespace {

// The statement changes rows (the record sets' INSERT, UPDATE and DELETE): its first word.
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

// The types column() reads as a text: every one but the numbers and bool.
bool isTextType(Oid type) {
    switch (type) {
        case kBool:
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return false;
        default:
            return true;
    }
}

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

// The savepoint a statement runs under when its failure must leave the transaction open.
constexpr const char* kSavepoint = "SAVEPOINT qxm_statement";
constexpr const char* kRelease = "RELEASE SAVEPOINT qxm_statement";
constexpr const char* kUndo =
    "ROLLBACK TO SAVEPOINT qxm_statement; RELEASE SAVEPOINT qxm_statement";

bool succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
}

// Rows a cursor's batch holds: enough that a round trip is little beside reading them.
constexpr int kBatchRows = 4096;

}  // namespace

PgStatement::PgStatement(PgConnection& connection, std::string sql, bool kept)
    : connection_(connection), sql_(std::move(sql)), kept_(kept), writes_(isWrite(sql_)) {
    if (kept_) prepareOnServer();
}

// A kept statement lives as long as its session: the server frees it with the session. A
// cursor's answer on its way is read first; the cursor ends with its transaction.
PgStatement::~PgStatement() {
    if (!answerComing_) return;
    connection_.answerTaken(this);
    holdAnswer();
}

std::unique_ptr<PgStatement> PgStatement::throughCursor(PgConnection& connection,
                                                        const std::string& sql) {
    const std::string cursor = connection.nextCursorName();
    auto statement = std::make_unique<PgStatement>(
        connection, "DECLARE " + cursor + " NO SCROLL CURSOR FOR " + sql, false);
    statement->cursor_ = cursor;
    return statement;
}

void PgStatement::askForBatch() const {
    PGconn* session = connection_.session();
    const std::string fetch = "FETCH FORWARD " + std::to_string(kBatchRows) + " FROM " + cursor_;
    if (PQsendQuery(session, fetch.c_str()) != 1) connection_.fail(nullptr);
    answerComing_ = true;
    answerGeneration_ = connection_.generation();
    connection_.answerOnItsWay(this);
}

void PgStatement::holdAnswer() const {
    if (!answerComing_) return;
    answerComing_ = false;
    if (answerGeneration_ != connection_.generation()) return;  // the session is gone
    PGconn* session = connection_.sessionAsItStands();
    while (PGresult* result = PQgetResult(session)) {
        if (!held_)
            held_.reset(result);
        else
            PQclear(result);
    }
}

bool PgStatement::nextBatch() const {
    if (lastBatch_) return false;
    if (!answerComing_ && !held_) askForBatch();
    if (answerComing_) {
        connection_.answerTaken(this);
        holdAnswer();
    }
    Result batch = std::move(held_);
    if (!batch || PQresultStatus(batch.get()) != PGRES_TUPLES_OK) connection_.fail(batch.get());
    result_ = std::move(batch);
    row_ = -1;
    lastBatch_ = PQntuples(result_.get()) < kBatchRows;
    if (!lastBatch_) askForBatch();
    return true;
}

void PgStatement::prepareOnServer() const {
    PGconn* session = connection_.session();
    name_ = connection_.nextStatementName();
    Result prepared(PQprepare(session, name_.c_str(), sql_.c_str(), 0, nullptr));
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

PgStatement::Outcome PgStatement::execute(bool underSavepoint) const {
    std::vector<const char*> values;
    values.reserve(parameters_.size());
    for (const auto& parameter : parameters_)
        values.push_back(parameter ? parameter->c_str() : nullptr);
    PGconn* session = connection_.session();
    if (kept_ && preparedIn_ != connection_.generation()) prepareOnServer();

    // What must run on the server before and after the statement goes with it, in one
    // pipeline: one round trip for all.
    std::vector<const char*> before, after;
    if (connection_.takePendingBegin()) before.push_back(PgConnection::readingBegin());
    if (underSavepoint) {
        before.push_back(kSavepoint);
        after.push_back(kRelease);
    }
    if (before.empty()) return {exec(session, values), false};
    return pipelined(session, values, before, after);
}

PgStatement::Result PgStatement::exec(PGconn* session,
                                      const std::vector<const char*>& values) const {
    const int count = static_cast<int>(values.size());
    return Result(
        kept_ ? PQexecPrepared(session, name_.c_str(), count, values.data(), nullptr, nullptr, 0)
              : PQexecParams(session, sql_.c_str(), count, nullptr, values.data(), nullptr, nullptr,
                             0));
}

bool PgStatement::send(PGconn* session, const std::vector<const char*>& values) const {
    const int count = static_cast<int>(values.size());
    return kept_ ? PQsendQueryPrepared(session, name_.c_str(), count, values.data(), nullptr,
                                       nullptr, 0)
                 : PQsendQueryParams(session, sql_.c_str(), count, nullptr, values.data(), nullptr,
                                     nullptr, 0);
}

// The commands before, the statement and the commands after, sent at once. Each gives one
// result (a command after a failed one is skipped); the first that failed is the outcome,
// otherwise the statement's.
PgStatement::Outcome PgStatement::pipelined(PGconn* session, const std::vector<const char*>& values,
                                            const std::vector<const char*>& before,
                                            const std::vector<const char*>& after) const {
    const auto sendCommand = [session](const char* sql) {
        return PQsendQueryParams(session, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    };
    bool sent = PQenterPipelineMode(session) == 1;
    for (const char* sql : before) sent = sent && sendCommand(sql);
    sent = sent && send(session, values);
    for (const char* sql : after) sent = sent && sendCommand(sql);
    sent = sent && PQpipelineSync(session) == 1;

    std::vector<Result> results;
    for (bool lastWasNull = false; sent;) {
        PGresult* next = PQgetResult(session);
        if (!next) {
            // A null ends each command's results; two in a row: nothing more will come.
            if (lastWasNull || PQstatus(session) != CONNECTION_OK) break;
            lastWasNull = true;
            continue;
        }
        lastWasNull = false;
        if (PQresultStatus(next) == PGRES_PIPELINE_SYNC) {
            PQclear(next);
            break;
        }
        results.emplace_back(next);
    }
    PQexitPipelineMode(session);

    const std::size_t statement = before.size();
    // The savepoint, when one was asked for, is the last command before the statement.
    const bool savepointTaken =
        !after.empty() && results.size() >= statement && succeeded(results[statement - 1].get());
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!succeeded(results[i].get())) return {std::move(results[i]), savepointTaken};
    if (results.size() < statement + after.size() + 1) return {Result(nullptr), savepointTaken};
    return {std::move(results[statement]), savepointTaken};
}

// A write outside a transaction is a writing transaction of its own: it takes the write lock
// as every writer does (as SQLite's lone writes take the file's), so that it never slips in
// between another client's read and write of the same row.
void PgStatement::run() const {
    if (!writes_ || connection_.inTransaction() || connection_.readOnly()) {
        runOnce();
        return;
    }
    connection_.begin(true, Connection::Level::Call);
    try {
        runOnce();
        connection_.commit();
    } catch (const DbError&) {
        connection_.rollbackAll();
        throw;
    }
}

void PgStatement::runOnce() const {
    // In a transaction, outside SQL and a write at the host's level run under a savepoint:
    // their failure must not abort the transaction around them.
    const bool ownSql = kept_ || !cursor_.empty();
    const bool guarded =
        connection_.inTransaction() && (!ownSql || (writes_ && connection_.writesAtHostLevel()));
    Outcome outcome = execute(guarded);
    if (!succeeded(outcome.result.get())) {
        PGconn* session = connection_.session();
        if (outcome.underSavepoint && PQstatus(session) == CONNECTION_OK)
            PQclear(PQexec(session, kUndo));
        connection_.fail(outcome.result.get());
    }
    result_ = std::move(outcome.result);
    row_ = -1;
}

void PgStatement::start() const {
    run();
    if (!cursor_.empty()) nextBatch();
}

bool PgStatement::step() {
    if (!result_) start();
    while (row_ + 1 >= PQntuples(result_.get())) {
        if (cursor_.empty() || !nextBatch()) {
            row_ = PQntuples(result_.get());
            return false;
        }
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

// The server's text of a column of a known type read straight into the getters' type; any
// other goes through the value read whole.
bool PgStatement::columnIsNull(int index) const {
    return value(index) == nullptr;
}

long PgStatement::columnLong(int index) const {
    const char* text = value(index);
    if (!text) return kNotSetInt;
    switch (PQftype(result_.get(), index)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return static_cast<long>(parseInt(text));
        default:
            return Statement::columnLong(index);
    }
}

double PgStatement::columnDouble(int index) const {
    const char* text = value(index);
    if (!text) return kNotSet;
    switch (PQftype(result_.get(), index)) {
        case kFloat4:
        case kFloat8:
        case kNumeric: {
            const double stored = parseDouble(text);
            return std::isfinite(stored) ? stored : kNotSet;
        }
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return static_cast<double>(parseInt(text));
        default:
            return Statement::columnDouble(index);
    }
}

std::string PgStatement::columnUtf8(int index) const {
    const char* text = value(index);
    if (!text) return {};
    if (!isTextType(PQftype(result_.get(), index))) return Statement::columnUtf8(index);
    return std::string(text, static_cast<std::size_t>(PQgetlength(result_.get(), row_, index)));
}

std::int64_t PgStatement::columnInt(int index) const {
    const char* text = value(index);
    if (!text) return 0;
    if (PQftype(result_.get(), index) == kBool) return text[0] == 't';
    return parseInt(text);
}

int PgStatement::columnCount() const {
    if (!result_) start();
    return PQnfields(result_.get());
}

void PgStatement::reset() {
    if (answerComing_) {
        connection_.answerTaken(this);
        holdAnswer();
    }
    held_.reset();
    result_.reset();
    row_ = -1;
}

}  // namespace qxm
