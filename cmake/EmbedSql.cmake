# Writes OUTPUT, a C++ source that holds every *.sql file under SOURCE_DIR as a string,
# named by its path without ".sql" ("materials", "sample/materials"), so that the
# installed library can build databases without the data folder.
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.sql)
list(SORT files)
set(body "")
foreach(file IN LISTS files)
  file(READ ${SOURCE_DIR}/${file} text)
  string(FIND "${text}" ")qxmsql\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the text )qxmsql\" and cannot be embedded")
  endif()
  string(REGEX REPLACE "\\.sql$" "" name ${file})
  string(APPEND body "    if (name == \"${name}\") return R\"qxmsql(${text})qxmsql\";\n")
endforeach()
file(WRITE ${OUTPUT}.new
"// Generated from data/*.sql by cmake/EmbedSql.cmake; do not edit.
#include <string_view>

namespace qxm::embedded {

std::string_view sqlFile(std::string_view name) {
${body}    return {};
}

}  // namespace qxm::embedded
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
