# What `cmake --install` puts under the prefix, and the Debian package that CPack makes of it:
# the three programs, their manual pages, the demo program, the licences and the changelog.
include(GNUInstallDirs)

# The package's own name, also the name of its documentation folder.
set(VEXTRA_PACKAGE_NAME vextra-utilities)

install(TARGETS tile16 tile4 askdoc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What `make install` and `make package` build: what is installed, and none of the tests.
add_custom_target(installed_files)
add_dependencies(installed_files tile16 tile4 askdoc)
# The host modules, where the programs look for them: PREFIX/bin/../lib/vextra-utilities.
foreach(module vextra_window vextra_terminal)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION lib/${VEXTRA_PACKAGE_NAME})
    add_dependencies(installed_files ${module})
  endif()
endforeach()

# Manual pages go out compressed, as Debian expects; -n leaves name and time out of the .gz
# so the same page always gives the same bytes.
find_program(VEXTRA_GZIP gzip REQUIRED)
set(manual_pages)
foreach(page tile16.1 tile4.1 askdoc.1)
  set(source ${PROJECT_SOURCE_DIR}/man/${page})
  set(copy ${PROJECT_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${VEXTRA_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM
  )
  list(APPEND manual_pages ${copy}.gz)
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${manual_pages})
add_dependencies(installed_files manual_pages)
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(VEXTRA_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${VEXTRA_PACKAGE_NAME})
# The demo program and the starter patterns, which the editors open (`tile16 9 bricks.bas`).
install(FILES ${PROJECT_SOURCE_DIR}/examples/demo.bas ${PROJECT_SOURCE_DIR}/examples/bricks.bas
              ${PROJECT_SOURCE_DIR}/examples/checker.bas ${PROJECT_SOURCE_DIR}/examples/dots.bas
              ${PROJECT_SOURCE_DIR}/examples/crosses.bas
        DESTINATION ${VEXTRA_DOC_DIR}/examples)

# The licences in Debian's machine-readable form, and the changelog, compressed as Debian keeps
# it, beside the demo.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(
  OUTPUT ${changelog}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
  COMMAND ${VEXTRA_GZIP} -9nf ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM
)
add_custom_target(changelog ALL DEPENDS ${changelog}.gz)
add_dependencies(installed_files changelog)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz
        DESTINATION ${VEXTRA_DOC_DIR})

# The Debian package: vextra-utilities_VERSION_ARCH.deb, installing under /usr, with the
# libraries the programs link found by dpkg-shlibdeps (from dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VEXTRA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vextra Utilities for Basic")
# Who answers for the package; a distributor sets their own address here.
set(VEXTRA_MAINTAINER "The Vextra Utilities for Basic developers <maintainers@vextra-utilities.invalid>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${VEXTRA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-pattern editors and help for BASIC programmers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Programming aids for people who write BASIC for PCs (QBasic, QuickBASIC, QB64,
PC-BASIC): tile16 paints a fill pattern pixel by pixel for the EGA/VGA screen modes
7, 8 and 9 and gives the BASIC lines that build it as a PATTERN$ tile for PAINT;
tile4 does the same for the CGA modes 1 and 2; askdoc pages through the help.
The programs show the screens of a DOS PC in a window, in a terminal or headless.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from cmake/package_dependencies.cmake.in at packing time, not from
# CPack's own dpkg-shlibdeps run, which would make every library of the host modules a Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(VEXTRA_PACKAGED_PROGRAMS)
foreach(program tile16 tile4 askdoc)
  list(APPEND VEXTRA_PACKAGED_PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${program})
endforeach()
set(VEXTRA_PACKAGED_MODULES)
foreach(module window terminal)
  if(TARGET vextra_${module})
    list(APPEND VEXTRA_PACKAGED_MODULES ${PROJECT_BINARY_DIR}/lib/${VEXTRA_PACKAGE_NAME}/vextra-${module}.so)
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_dependencies.cmake.in
               ${PROJECT_BINARY_DIR}/package_dependencies.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/package_dependencies.cmake)
# Only the binary package; a source archive of the working tree would take the build folders.
set(CPACK_SOURCE_GENERATOR "")
# Packing (and `make install` run inside the build folder) takes the programs as they are
# built, so the package test can pack within a test run; the Makefile's targets build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Every install rule of the project is in the default component. Packing that component by
# name, rather than all of them, makes the staging install write its list of files to
# install_manifest_<component>.txt, so build/install_manifest.txt keeps the list of the last
# `make install`, which `make uninstall` removes; the install test installs the same way.
if(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME)
  set(VEXTRA_INSTALL_COMPONENT ${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME})
else()
  set(VEXTRA_INSTALL_COMPONENT Unspecified)
endif()
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};${VEXTRA_INSTALL_COMPONENT};/")
include(CPack)
