# The libraries are built as a stack of layers, one area folder each. An area's object
# library compiles with the headers of its own area (include/qxmaterial/<area>, src/<area>)
# and of the areas it links, which lie below it, and with no others: an include that runs
# back up does not compile. The build folder holds a folder per area whose links point at
# the area's two header folders; include paths name those, never include/ or src/ whole.
# Each layer is also linked on its own with the layers below it and nothing undefined left,
# so that a call that runs back up (a function declared by hand) does not build either.

set(QXM_LAYER_DIR ${PROJECT_BINARY_DIR}/layers)
option(QXM_CHECK_LAYERS
       "Compile every header alone with its layer's include paths, and link every layer alone"
       ON)

# A link at link to the folder or file target, when target exists.
function(qxm_layer_link target link)
  if(NOT EXISTS ${target})
    return()
  endif()
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(REMOVE ${link})
  file(CREATE_LINK ${target} ${link} SYMBOLIC)
endfunction()

# The headers every layer shares: the export macros.
add_library(qxm_layer_base INTERFACE)
qxm_layer_link(${PROJECT_SOURCE_DIR}/include/qxmaterial/export.h
               ${QXM_LAYER_DIR}/base/include/qxmaterial/export.h)
target_include_directories(qxm_layer_base INTERFACE $<BUILD_INTERFACE:${QXM_LAYER_DIR}/base/include>)

# qxm_layer(AREA [SOURCES folders...] [HEADERS dir...] [BELOW areas...] [LIBRARIES libs...])
# makes the object library qxm_<AREA> of the sources in src/<folder> (default: src/<AREA>),
# seeing the headers of include/qxmaterial/<AREA> and src/<AREA> (or the HEADERS folders,
# each linked at its own name) and those of the areas BELOW; LIBRARIES are what its sources
# use of other libraries.
function(qxm_layer area)
  cmake_parse_arguments(LAYER "" "" "SOURCES;HEADERS;BELOW;LIBRARIES" ${ARGN})
  if(NOT LAYER_SOURCES)
    set(LAYER_SOURCES src/${area})
  endif()
  set(root ${QXM_LAYER_DIR}/${area})
  if(LAYER_HEADERS)
    foreach(dir IN LISTS LAYER_HEADERS)
      get_filename_component(leaf ${dir} NAME)
      qxm_layer_link(${PROJECT_SOURCE_DIR}/${dir} ${root}/include/${leaf})
    endforeach()
  else()
    qxm_layer_link(${PROJECT_SOURCE_DIR}/include/qxmaterial/${area} ${root}/include/qxmaterial/${area})
    qxm_layer_link(${PROJECT_SOURCE_DIR}/src/${area} ${root}/include/${area})
  endif()
  set(sources)
  foreach(folder IN LISTS LAYER_SOURCES)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_library(qxm_${area} OBJECT ${sources})
  target_include_directories(qxm_${area} PUBLIC $<BUILD_INTERFACE:${root}/include>)
  # Every layer below, for the link of this one alone.
  set(under ${LAYER_BELOW})
  foreach(lower IN LISTS LAYER_BELOW)
    get_property(lower_under GLOBAL PROPERTY QXM_LAYERS_UNDER_${lower})
    list(APPEND under ${lower_under})
  endforeach()
  list(REMOVE_DUPLICATES under)
  set_property(GLOBAL PROPERTY QXM_LAYERS_UNDER_${area} ${under})
  list(TRANSFORM LAYER_BELOW PREPEND qxm_)
  target_link_libraries(qxm_${area} PUBLIC qxm_layer_base ${LAYER_BELOW} PRIVATE ${LAYER_LIBRARIES})
  if(QXM_CHECK_LAYERS)
    qxm_layer_header_checks(${area} ${root}/include ${LAYER_LIBRARIES})
    qxm_layer_link_check(${area} ${under})
  endif()
endfunction()

# The layer's objects and those of every layer below it as one shared library that may leave
# nothing undefined (ARGN: the layers below).
function(qxm_layer_link_check area)
  set(objects qxm_${area})
  foreach(lower IN LISTS ARGN)
    list(APPEND objects qxm_${lower})
  endforeach()
  add_library(qxm_${area}_alone SHARED)
  target_link_libraries(qxm_${area}_alone PRIVATE ${objects})
  target_link_options(qxm_${area}_alone PRIVATE -Wl,--no-undefined)
  set_target_properties(qxm_${area}_alone PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${QXM_LAYER_DIR}/alone)
endfunction()

# Each header of the layer compiled alone in a source of its own, with the layer's include
# paths: a header that needs one above its layer, or that does not stand alone, fails here
# even when no source of the layer includes it.
function(qxm_layer_header_checks area root)
  # ARGN: the libraries the layer's sources use, for their headers.
  file(GLOB_RECURSE headers FOLLOW_SYMLINKS LIST_DIRECTORIES false RELATIVE ${root}
       CONFIGURE_DEPENDS ${root}/*.h)
  set(checks)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} name)
    set(check ${QXM_LAYER_DIR}/checks/${area}/${name}.cpp)
    set(text "#include \"${header}\"\n")
    if(EXISTS ${check})
      file(READ ${check} old)
    endif()
    if(NOT old STREQUAL text)
      file(WRITE ${check} ${text})
    endif()
    list(APPEND checks ${check})
  endforeach()
  if(checks)
    add_library(qxm_${area}_headers OBJECT ${checks})
    target_link_libraries(qxm_${area}_headers PRIVATE qxm_${area} ${ARGN})
  endif()
endfunction()
