# The Debian package of what app/ installs (make deb); Depends comes from dpkg-shlibdeps.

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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
