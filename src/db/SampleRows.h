#pragma once

#include "qxmaterial/db/DatabaseSchema.h"
#include "qxmaterial/platform/SchemaDefinition.h"

namespace qxm::schema {

// The rows of the sample project of a kind of database (data/sample/<kind>.sql is written
// from them); nullptr for a kind without sample data (results).
const Data* sampleRows(DatabaseKind kind);

}  // namespace qxm::schema
