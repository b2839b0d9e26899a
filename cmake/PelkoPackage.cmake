# The Windows zip, from the install staged in zip-stage (packaging/windows), with one folder
# pelko-windows-x86_64/ in it.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME pelko)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME pelko-windows-x86_64)
  set(CPACK_INSTALL_CMAKE_PROJECTS "")
  set(CPACK_INSTALLED_DIRECTORIES "${CMAKE_BINARY_DIR}/zip-stage;.")
  include(CPack)
  return()
endif()

# The Debian package, made by `cpack -G DEB` from the same install as `cmake --install`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${PELKO_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELKO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "1995 MS-DOS disk magazine on an emulated PC
PELKO brings back a Hungarian disk magazine of 1995: pictures, a tree of
picture menus and an article reader, shown as they were on the program's
own emulated PC (DOS, VGA and mouse driver), in a window or headless.
.
The package holds pelko, a demo issue whose pictures and articles are its
own, and pelko-issue, which builds, takes apart, checks and binds issues.")
# Reproducible: time stamps from the last commit (see PackageDate.cmake); cpack writes the
# members sorted, and the manual pages and changelog are gzipped without a name or time.
configure_file(${CMAKE_CURRENT_LIST_DIR}/PackageDate.cmake ${CMAKE_BINARY_DIR}/PackageDate.cmake
  @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/PackageDate.cmake)
include(CPack)
