# The independent codecs that tests and benchmarks hold the library against,
# as imported targets zyr_peer::<name> (each only where it is installed).
find_package(PkgConfig REQUIRED)
foreach(_peer openjp2:libopenjp2 grok:libgrokj2k jxr:libjxr stb:stb osmesa:osmesa)
  string(REPLACE ":" ";" _pair ${_peer})
  list(GET _pair 0 _name)
  list(GET _pair 1 _module)
  pkg_check_modules(ZYR_PEER_${_name} IMPORTED_TARGET ${_module})
  if(ZYR_PEER_${_name}_FOUND AND NOT TARGET zyr_peer::${_name})
    add_library(zyr_peer::${_name} ALIAS PkgConfig::ZYR_PEER_${_name})
  endif()
endforeach()
# Debian's libsquish.pc names a prefix that does not exist: find it directly.
find_path(ZYR_SQUISH_INCLUDE squish.h)
find_library(ZYR_SQUISH_LIBRARY squish)
if(ZYR_SQUISH_INCLUDE AND ZYR_SQUISH_LIBRARY AND NOT TARGET zyr_peer::squish)
  add_library(zyr_peer::squish UNKNOWN IMPORTED)
  set_target_properties(zyr_peer::squish PROPERTIES IMPORTED_LOCATION ${ZYR_SQUISH_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${ZYR_SQUISH_INCLUDE})
endif()
