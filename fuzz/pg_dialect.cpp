// The SQLite-to-PostgreSQL translator: any text is translated, as a script and as one
// prepared statement, or refused with DbError; nothing else escapes.

#include "FuzzInput.h"
#include "platform/database/PgDialect.h"
#include "qxmaterial/platform/DbError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    try {
        qxm::pg::translateScript(input.rest());
    } catch (const qxm::DbError&) {
    }
    try {
        if (qxm::pg::translateStatement(input.rest()).empty()) __builtin_trap();
    } catch (const qxm::DbError&) {
    }
    return 0;
}
