#pragma once

#include <sys/types.h>

#include <optional>
#include <utility>

#include "qxmaterial/platform/DbError.h"

namespace qxm {

// A file by its identity (device, inode): two paths of one file are one file.
using FileId = std::pair<dev_t, ino_t>;

// The files found locked in the LockWaitScope of this thread (nothing outside one).
namespace lockedFiles {

// The error the file was refused with, when it was found locked in the scope.
std::optional<DbError> refusal(const FileId& file);
// Remembers the error of an open that waited for the file in vain.
void remember(const FileId& file, const DbError& error);

}  // namespace lockedFiles
}  // namespace qxm
