# The page of `qxmat serve`, built into the qxmat program: the files of tools/qxmat/web/page and
# the charting library, which `npm ci` brings from the npm registry into the build folder (never
# into the source tree) as tools/qxmat/web/package-lock.json pins it. The installed qxmat so
# serves everything itself; the browser fetches nothing from elsewhere.
# Included from tools/qxmat/CMakeLists.txt after the qxmat target is defined.
find_program(QXM_NPM npm)
if(NOT QXM_NPM)
  message(FATAL_ERROR "npm was not found: qxmat serve's page bundles its charting library from "
                      "the npm registry at build time. Install the Debian package 'npm' "
                      "(scripts/install-deps.sh does), or pass -DQXM_NPM=/path/to/npm.")
endif()

# Node.js (which npm runs on) checks the page's scripts when they are built in.
find_program(QXM_NODE node)

set(web_source ${PROJECT_SOURCE_DIR}/tools/qxmat/web)
set(web_build ${CMAKE_CURRENT_BINARY_DIR}/web)
set(npm_folder ${web_build}/npm)
set(npm_stamp ${npm_folder}/npm-ci.stamp)
set(chart_file ${npm_folder}/node_modules/chart.js/dist/chart.umd.js)
file(MAKE_DIRECTORY ${npm_folder})

# npm ci installs exactly the locked versions, checked against their integrity; npm's cache
# serves them when the registry cannot be reached. The stamp stands for the installed tree,
# whose files keep the dates of the package.
add_custom_command(
  OUTPUT ${npm_stamp}
  BYPRODUCTS ${chart_file}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_source}/package.json
          ${web_source}/package-lock.json ${npm_folder}
  COMMAND ${QXM_NPM} ci --no-audit --no-fund --prefer-offline --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${npm_stamp}
  WORKING_DIRECTORY ${npm_folder}
  DEPENDS ${web_source}/package.json ${web_source}/package-lock.json
  COMMENT "npm ci: the page's charting library"
  VERBATIM)

file(GLOB web_page_files CONFIGURE_DEPENDS ${web_source}/page/*)
set(web_assets "")
foreach(file IN LISTS web_page_files)
  get_filename_component(name ${file} NAME)
  list(APPEND web_assets "${name}=${file}")
endforeach()
list(APPEND web_assets "chart.umd.js=${chart_file}")
# One argument for the script: the list joined by '|', which no path here holds.
list(JOIN web_assets "|" web_assets)

set(web_assets_source ${web_build}/WebAssets.cpp)
add_custom_command(
  OUTPUT ${web_assets_source}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${web_assets_source} "-DASSETS=${web_assets}"
          -DNODE=${QXM_NODE} -P
          ${PROJECT_SOURCE_DIR}/cmake/EmbedWebAssets.cmake
  DEPENDS ${web_page_files} ${npm_stamp} ${PROJECT_SOURCE_DIR}/cmake/EmbedWebAssets.cmake
  COMMENT "Building the page's files into qxmat"
  VERBATIM)

target_sources(qxmat PRIVATE ${web_assets_source})
target_include_directories(qxmat PRIVATE ${web_source})
