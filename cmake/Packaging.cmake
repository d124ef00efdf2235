# One Debian package, "qxmaterial", of everything the install lays out: the libraries, the
# headers, the CMake and pkg-config files, qxmat and qxthermo, the schemas, sample data and
# templates, the Python module, the manual pages and the bash completion. Configure with
# -DCMAKE_INSTALL_PREFIX=/usr, build, then run cpack -G DEB in the build folder
# (scripts/check-deb.sh does and tries the package).
set(CPACK_PACKAGE_NAME qxmaterial)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "materials and physical-properties library, its command-line program and Python module")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads process materials from a project's materials database and computes their physical
properties (density, heat capacity, viscosity, thermal conductivity, vapour pressure, heat of
vaporisation), converts values between users' units and the internal units, and writes
compositions to a results database and to reports. The package holds the shared libraries
and their headers with CMake and pkg-config files for hosts, the programs qxmat and qxthermo,
the database schemas, sample data and property templates, and the Python module qxmaterial.")
set(CPACK_PACKAGE_CONTACT "qxmaterial developers")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries' and programs' own dependencies, read from the built files by
# dpkg-shlibdeps; the package's own libraries are found in the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module is built for one interpreter's ABI and uses NumPy's arrays.
set(QXM_DEB_DEPENDS)
if(QXM_BUILD_PYTHON)
  math(EXPR QXM_PYTHON_NEXT_MINOR "${Python_VERSION_MINOR} + 1")
  set(QXM_DEB_DEPENDS "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}~), "
      "python3 (<< ${Python_VERSION_MAJOR}.${QXM_PYTHON_NEXT_MINOR}), python3-numpy")
  string(JOIN "" QXM_DEB_DEPENDS ${QXM_DEB_DEPENDS})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QXM_DEB_DEPENDS}")
# qxmat table draws PNG and PDF plots through PLplot's cairo drivers, which PLplot loads at
# run time (SVG needs none).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "plplot-driver-cairo")

# The licence of the project's code where Debian keeps it; data/README.md, installed with the
# data, names the terms of the data.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

include(CPack)
