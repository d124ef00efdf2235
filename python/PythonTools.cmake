# Finds the interpreter the Python module is built for, and pybind11; sets
# QXM_PYTHON_TOOLS_FOUND. The module is built for one interpreter's ABI: Debian's own python3
# unless another is named with -DPython_EXECUTABLE (an interpreter earlier on PATH, such as a
# version manager's shim, is not taken by chance).
if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The interpreter of the Python module")
endif()
find_package(Python 3 COMPONENTS Interpreter Development.Module QUIET)
set(QXM_PYTHON_TOOLS_FOUND OFF)
if(Python_FOUND)
  # pybind11 uses the interpreter found above.
  set(PYBIND11_FINDPYTHON ON)
  find_package(pybind11 CONFIG QUIET)
  set(QXM_PYTHON_TOOLS_FOUND ${pybind11_FOUND})
endif()
if(NOT QXM_PYTHON_TOOLS_FOUND)
  message(STATUS "pybind11 or the Python headers not found: the Python module is not built")
endif()
