# Installs the shared library (with its SONAME links), the tavro command, the
# public headers and the package that lets another CMake project write
#
#   find_package(tavro 2.0 REQUIRED)
#   target_link_libraries(app PRIVATE tavro::tavro)
#
# The engine's static library and the tools are not installed: the shared
# library is the engine for programs that call it, and the command carries
# the engine and the tools built in.
include(CMakePackageConfigHelpers)

set(TAVRO_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/tavro)

install(TARGETS tavro_engine EXPORT tavroTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS tavro_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT tavroTargets NAMESPACE tavro:: FILE tavroTargets.cmake DESTINATION ${TAVRO_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/tavroConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tavroConfig.cmake INSTALL_DESTINATION ${TAVRO_INSTALL_CMAKEDIR})
# A program built against 2.m runs with any later 2.m.p, not with 2.m+1: the
# C++ call's input and results are plain structs, whose layout a new field
# changes. The file name stays libtavro.so.2 for the desktop host, whose
# ITAVRO entry keeps its signature through every 2.x.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tavroConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tavroConfig.cmake ${PROJECT_BINARY_DIR}/tavroConfigVersion.cmake
  DESTINATION ${TAVRO_INSTALL_CMAKEDIR})
