# CMake package of an installed libzyrjp: find_package(zyrjp) gives zyrjp::zyrjp.
get_filename_component(_zyrjp_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET zyrjp::zyrjp)
  add_library(zyrjp::zyrjp SHARED IMPORTED)
  find_library(_zyrjp_lib NAMES zyrjp PATHS "${_zyrjp_prefix}/lib" "${_zyrjp_prefix}/lib64" NO_DEFAULT_PATH)
  set_target_properties(zyrjp::zyrjp PROPERTIES IMPORTED_LOCATION "${_zyrjp_lib}"
                        INTERFACE_INCLUDE_DIRECTORIES "${_zyrjp_prefix}/include")
  unset(_zyrjp_lib CACHE)
endif()
unset(_zyrjp_prefix)
