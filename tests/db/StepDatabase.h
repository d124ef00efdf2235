#pragma once

#include <filesystem>
#include <string>

#include "SchemaDatabase.h"
#include "qxmaterial/platform/WideString.h"

namespace qxm::test {

// The database of step stepID of the project of db, made from the schema where the
// connection manager looks for it (steps/step<id>.db beside the project database) when it
// is not there yet. Its path, as the record sets take it.
inline std::wstring stepDatabase(const SchemaDatabase& db, unsigned int stepID) {
    return db.database("step", "steps/step" + std::to_string(stepID) + ".db");
}

}  // namespace qxm::test
