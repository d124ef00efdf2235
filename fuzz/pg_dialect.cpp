// The SQLite-to-PostgreSQL translator of the SQL hosts run: any text is translated or
// refused with DbError; nothing else escapes.

#include "FuzzInput.h"
#include "platform/database/PgDialect.h"
#include "qxmaterial/platform/DbError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qxm::fuzz::FuzzInput input(data, size);
    try {
        qxm::pg::translateScript(input.rest());
    } catch (const qxm::DbError&) {
    }
    return 0;
}
