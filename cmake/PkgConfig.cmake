# qxmaterial.pc for hosts built with pkg-config. Its paths are relative to the folder it is
# installed in, so that an install moved elsewhere (a staging root, a package) still holds.
# The headers need C++20, which pkg-config can only say as a flag.
set(QXM_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH QXM_PC_TO_PREFIX /${QXM_PC_DIR} /)
string(REGEX REPLACE "/$" "" QXM_PC_TO_PREFIX "${QXM_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/qxmaterial.pc.in ${PROJECT_BINARY_DIR}/qxmaterial.pc
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qxmaterial.pc DESTINATION ${QXM_PC_DIR})
