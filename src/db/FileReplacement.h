#pragma once

#include <functional>
#include <string>

namespace qxm {

// Makes path a new database file, whether or not a file is there: build makes the database
// beside it under a name no file has (path + ".new", ".new1", ...), which is renamed over
// path only once complete, so that path holds the old file or the whole new one and no
// other file is touched. Throws DbError: path is a directory, build fails (its error; build
// removes what it made) or the rename fails.
void replaceFileBy(const std::wstring& path,
                   const std::function<void(const std::wstring& building)>& build);

}  // namespace qxm
