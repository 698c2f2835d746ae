# Installed layout:
#   include/zyrjp/*.h
#   lib/libzyrjp.so.7                              baseline (SSSE3)
#   lib/glibc-hwcaps/x86-64-v3/libzyrjp.so.7       AVX2, picked by the loader
#   lib/glibc-hwcaps/x86-64-v4/libzyrjp.so.7       AVX-512
#   lib/libzyrcore.so.1                            the platform layer
#   lib/pkgconfig/zyrjp.pc, lib/cmake/zyrjp/       for consumers
include(GNUInstallDirs)
set(_libdir ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/zyrjp DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS zyrcore LIBRARY DESTINATION ${_libdir})
foreach(isa ${ZYR_ISAS})
  if(isa STREQUAL "ssse3")
    install(TARGETS zyrjp_${isa} LIBRARY DESTINATION ${_libdir})
  else()
    install(TARGETS zyrjp_${isa} LIBRARY DESTINATION ${_libdir}/glibc-hwcaps/${ZYR_ISA_HWCAPS_${isa}}
            NAMELINK_SKIP)
  endif()
endforeach()
configure_file(cmake/zyrjp.pc.in ${CMAKE_BINARY_DIR}/zyrjp.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/zyrjp.pc DESTINATION ${_libdir}/pkgconfig)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/zyrjpConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/zyrjpConfig.cmake ${CMAKE_BINARY_DIR}/zyrjpConfigVersion.cmake
        DESTINATION ${_libdir}/cmake/zyrjp)
