# cmake -DOUTPUT=WebAssets.cpp -DASSETS="name=file|name=file..." [-DNODE=node] -P
# EmbedWebAssets.cmake: writes a C++ source that holds every file's bytes and the findAsset of
# web/WebAssets.h. Runs at build time, after npm ci has brought the charting library into the
# build folder. With NODE, the page's own scripts are parsed first as the browser parses them
# (ES modules): a script that would not load fails the build, not the page.
function(check_script file)
  execute_process(COMMAND ${NODE} --input-type=module --check INPUT_FILE ${file}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${file} is no valid script:\n${errors}")
  endif()
endfunction()

function(content_type name result)
  get_filename_component(extension ${name} LAST_EXT)
  string(TOLOWER "${extension}" extension)
  set(types .html=text/html .js=text/javascript .css=text/css .svg=image/svg+xml .png=image/png
      .json=application/json)
  foreach(pair IN LISTS types)
    string(FIND "${pair}" "=" equals)
    string(SUBSTRING "${pair}" 0 ${equals} known)
    if(known STREQUAL extension)
      math(EXPR start "${equals} + 1")
      string(SUBSTRING "${pair}" ${start} -1 type)
      if(type MATCHES "^text/")
        string(APPEND type "; charset=utf-8")
      endif()
      set(${result} "${type}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name}: no Content-Type known for files ending in '${extension}'")
endfunction()

string(REPLACE "|" ";" ASSETS "${ASSETS}")
set(arrays "")
set(entries "")
set(index 0)
foreach(asset IN LISTS ASSETS)
  string(REGEX MATCH "^([^=]+)=(.+)$" matched "${asset}")
  if(NOT matched)
    message(FATAL_ERROR "not name=file: ${asset}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(file ${CMAKE_MATCH_2})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing (did npm ci run?)")
  endif()
  content_type(${name} type)
  if(NODE AND name MATCHES "\\.js$" AND NOT file MATCHES "/node_modules/")
    check_script(${file})
  endif()
  file(READ ${file} bytes HEX)
  string(LENGTH "${bytes}" digits)
  math(EXPR size "${digits} / 2")
  if(size EQUAL 0)
    set(bytes "00")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
  string(APPEND arrays "constexpr unsigned char kBytes${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${name}\", \"${type}\", kBytes${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.part "// Generated at build time by cmake/EmbedWebAssets.cmake: do not edit.
#include \"WebAssets.h\"

#include <cstddef>

namespace qxmat::web {
namespace {

${arrays}
struct Entry {
    std::string_view name;
    std::string_view contentType;
    const unsigned char* bytes;
    std::size_t size;
};

constexpr Entry kAssets[] = {
${entries}};

}  // namespace

std::optional<Asset> findAsset(std::string_view path) {
    for (const Entry& entry : kAssets)
        if (entry.name == path)
            return Asset{{reinterpret_cast<const char*>(entry.bytes), entry.size},
                         entry.contentType};
    return std::nullopt;
}

}  // namespace qxmat::web
")
file(RENAME ${OUTPUT}.part ${OUTPUT})
