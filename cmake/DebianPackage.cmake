# The Debian package of what the project installs (make deb); Depends comes from
# dpkg-shlibdeps. It packs every install() rule of the tree; here only the files Debian asks
# of any package: its copyright, its changelog and a manual page for each program.

include(GNUInstallDirs)
find_program(KPX_GZIP gzip REQUIRED)

# Manual pages and changelogs are kept gzipped. Made when configuring, so that installing
# and packing build nothing; -n leaves out the name and time, so each build gives the same bytes.
function(kpx_install_gzipped source destination)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_BINARY_DIR}/gzipped/${name}.gz)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/gzipped)
  execute_process(COMMAND ${KPX_GZIP} -9n -c ${source} OUTPUT_FILE ${gzipped} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  install(FILES ${gzipped} DESTINATION ${destination})
endfunction()

# One page per program in data/, named after it, its section the suffix.
file(GLOB kpx_manual_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.[1-8])
foreach(page ${kpx_manual_pages})
  string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${page})
  kpx_install_gzipped(${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

# Installing and packing take what is built; they do not first build every test.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kpx360-setup)
set(CPACK_PACKAGE_VENDOR Kelvor)
set(CPACK_PACKAGE_CONTACT "Kelvor <support@kelvor.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Setup utility of the KPX-360 digital I/O card")
set(CPACK_PACKAGE_DESCRIPTION "Shows a photograph of the KPX-360 card with highlight circles over its jumpers
and DIP switches; each opens a popup that draws the setting to make by hand.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Handed to the script below: CPack passes on only its own variables.
set(CPACK_KPX_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The packaging's own revision, named in data/changelog.Debian: a package made again from the
# same release counts up here.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(kpx_package_docs ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${kpx_package_docs})
kpx_install_gzipped(${PROJECT_SOURCE_DIR}/data/changelog.Debian ${kpx_package_docs})
# The tags lintian is told to let pass, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/data/kpx360-setup.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME})

include(CPack)
