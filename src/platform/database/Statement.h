#pragma once

#include <cstdint>
#include <string>

#include "qxmaterial/platform/DbValue.h"

namespace qxm {

// A prepared statement of an engine. Errors are thrown as DbError with the engine's text.
// A statement kept by its connection for reuse is used through a StatementUse, which marks
// it in use and resets it afterwards.
class Statement {
public:
    virtual ~Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The SQL text it was prepared from.
    virtual const std::string& sql() const = 0;
    virtual void bind(int index, const DbValue& value) = 0;  // index from 1
    // True while there is a row.
    virtual bool step() = 0;
    virtual DbValue column(int index) const = 0;  // index from 0
    virtual std::int64_t columnInt(int index) const = 0;
    // A column read as the record sets' getters read it (ValueConversion), without a value
    // of its own in between where the engine gives the stored type directly.
    virtual bool columnIsNull(int index) const;
    virtual long columnLong(int index) const;
    virtual double columnDouble(int index) const;
    virtual std::wstring columnText(int index) const;
    // columnText in UTF-8 (a stored text as it is).
    virtual std::string columnUtf8(int index) const;
    virtual int columnCount() const = 0;
    // Ends the execution (a statement left active would keep a transaction from ending);
    // the bound values stay.
    virtual void reset() = 0;

    // Runs a statement that returns no rows.
    void run() {
        while (step()) {
        }
    }

    bool inUse() const { return inUse_; }
    void setInUse(bool inUse) { inUse_ = inUse; }

protected:
    Statement() = default;

private:
    bool inUse_ = false;
};

}  // namespace qxm
