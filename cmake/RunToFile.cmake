# cmake -DPROGRAM=... -DARGUMENTS=a;b -DOUTPUT=file -P RunToFile.cmake: runs the program and
# writes its standard output to the file; a failure fails the build and leaves no file.
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} OUTPUT_FILE ${OUTPUT}.part
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS}: ${status}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
