# The version, written once as the project's version, reaches the code through one
# generated header: qxmaterial/Version.h (macros and qxm::version()), seen by every layer
# and installed with the public headers.
set(QXM_GENERATED_INCLUDE_DIR ${PROJECT_BINARY_DIR}/include)
configure_file(${PROJECT_SOURCE_DIR}/include/qxmaterial/Version.h.in
               ${QXM_GENERATED_INCLUDE_DIR}/qxmaterial/Version.h @ONLY)
target_include_directories(qxm_layer_base INTERFACE $<BUILD_INTERFACE:${QXM_GENERATED_INCLUDE_DIR}>)
install(FILES ${QXM_GENERATED_INCLUDE_DIR}/qxmaterial/Version.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qxmaterial)
