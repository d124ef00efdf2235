# The manual pages qxmat(1) and qxthermo(1), written by help2man from the programs' own
# --help and --version, and qxmat's bash completion, printed by qxmat from its command line
# definition: both made at build from the built programs, so that they follow every command
# and option. Made in a sanitizer build too, where a leak report at exit must not fail them.
find_program(QXM_HELP2MAN help2man)
if(NOT QXM_HELP2MAN)
  message(FATAL_ERROR "The manual pages need help2man (Debian: help2man; "
                      "scripts/install-deps.sh installs it)")
endif()
set(QXM_MAN_DIR ${PROJECT_BINARY_DIR}/man)
set(QXM_COMPLETION_FILE ${PROJECT_BINARY_DIR}/completion/qxmat)
set(QXM_PROGRAM_ENV ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)

# qxm_manual_page(PROGRAM "one-line description")
function(qxm_manual_page program description)
  set(page ${QXM_MAN_DIR}/${program}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QXM_MAN_DIR}
    COMMAND ${QXM_PROGRAM_ENV} ${QXM_HELP2MAN} --no-info --section=1 --name=${description}
            --output=${page} $<TARGET_FILE:${program}>
    DEPENDS ${program}
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QXM_PROGRAM_DOCS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

qxm_manual_page(qxmat "materials and physical properties from the command line")
qxm_manual_page(qxthermo "the property server of the qxmaterial library")

add_custom_command(OUTPUT ${QXM_COMPLETION_FILE}
  COMMAND ${QXM_PROGRAM_ENV} ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:qxmat>
          -DARGUMENTS=--completion\;bash -DOUTPUT=${QXM_COMPLETION_FILE}
          -P ${CMAKE_CURRENT_LIST_DIR}/RunToFile.cmake
  DEPENDS qxmat ${CMAKE_CURRENT_LIST_DIR}/RunToFile.cmake
  COMMENT "Writing the bash completion of qxmat"
  VERBATIM)
install(FILES ${QXM_COMPLETION_FILE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

get_property(QXM_MAN_PAGES GLOBAL PROPERTY QXM_PROGRAM_DOCS)
add_custom_target(qxm_program_docs ALL DEPENDS ${QXM_MAN_PAGES} ${QXM_COMPLETION_FILE})
# The programs' tests read both.
if(TARGET test_tools)
  add_dependencies(test_tools qxm_program_docs)
  target_compile_definitions(test_tools PRIVATE QXM_MAN_DIR="${QXM_MAN_DIR}"
                             QXM_COMPLETION_FILE="${QXM_COMPLETION_FILE}")
endif()
