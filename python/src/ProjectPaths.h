#pragma once

#include <filesystem>
#include <string>

// Paths of the databases a script names, and where the library looks for a project.
namespace qxmpy {

// The path made absolute: the library keeps paths, and the script may change its folder. An
// empty path stays empty.
std::wstring absolutePath(const std::filesystem::path& path);

// Databases are files named by their path, as on the command line: an empty path (unless
// emptyMeansDefault), ":memory:" and "file:" URIs are a ValueError naming the argument,
// refused before they are made absolute, which would turn them into names of files in the
// current folder.
void requireFilePath(const char* argument, const std::filesystem::path& path,
                     bool emptyMeansDefault);

// Points the library at a project database and the folder of its materials database, as the
// host does before it opens a project (absolute paths; an empty folder is the project's
// own). Call it under the library lock.
void pointLibraryAt(const std::wstring& projectPath, const std::wstring& databaseDir);

}  // namespace qxmpy
