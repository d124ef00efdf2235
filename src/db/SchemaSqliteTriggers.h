#pragma once

#include <string>

#include "SchemaWriteThrough.h"

namespace qxm::schema {

// SQLite's INSTEAD OF INSERT, UPDATE and DELETE triggers ("<view>_Insert", "_Update",
// "_Delete") of every view of the family, as one script.
std::string sqliteTriggers(const WriteThroughFamily& family);

}  // namespace qxm::schema
