# One source, several builds.  Every folder under src/ adds its sources with
# zyr_library_sources(); zyr_add_library_builds() then compiles them once per
# entry of ZYR_ISAS into
#   zyrjp_objs_<isa>      the objects
#   zyrjp_internal_<isa>  a static library of them and of the plain reference
#                         forms that only tests use, for tests, fuzzers and
#                         benchmarks
#   zyrjp_<isa>           libzyrjp.so.7 with the export list, in isa/<isa>/lib
#                         (without the reference forms)
# and ZYR_RUNNABLE_ISAS lists the builds this processor can execute.

set(ZYR_ISA_FLAGS_ssse3 -mssse3)
set(ZYR_ISA_FLAGS_v3 -march=x86-64-v3)
set(ZYR_ISA_FLAGS_v4 -march=x86-64-v4)
set(ZYR_ISA_HWCAPS_v3 x86-64-v3)
set(ZYR_ISA_HWCAPS_v4 x86-64-v4)

set(ZYR_COMMON_DEFINITIONS HWY_COMPILE_ONLY_STATIC=1 HWY_DISABLE_PCLMUL_AES=1)
# Float results are part of the contract: no contraction into fused operations.
set(ZYR_COMMON_OPTIONS -ffp-contract=off -fno-fast-math -Wall -Wextra)
# Checked vector operations (simd::maskFromLanes and the like abort on an
# operand outside the range Highway defines them for): on in every build that
# runs the tests, so that a fault of the AVX-512 build shows on any processor.
if(ZYR_TESTS OR ZYR_SANITIZE)
  set(_zyr_check_lanes_default ON)
else()
  set(_zyr_check_lanes_default OFF)
endif()
option(ZYR_CHECK_LANES "Check the operands of the vector operations defined only for some inputs"
       ${_zyr_check_lanes_default})
if(ZYR_CHECK_LANES)
  list(APPEND ZYR_COMMON_DEFINITIONS ZYR_CHECK_LANES=1)
endif()
if(ZYR_SANITIZE)
  list(APPEND ZYR_COMMON_OPTIONS -fsanitize=address,undefined -fno-sanitize-recover=all
       -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Which instruction-set levels can this processor run?  The loader knows.
set(ZYR_RUNNABLE_ISAS ssse3)
execute_process(COMMAND /lib64/ld-linux-x86-64.so.2 --help
                OUTPUT_VARIABLE _ldso_help ERROR_QUIET)
foreach(_isa v3 v4)
  if(_ldso_help MATCHES "${ZYR_ISA_HWCAPS_${_isa}} \\(supported")
    list(APPEND ZYR_RUNNABLE_ISAS ${_isa})
  endif()
endforeach()

define_property(GLOBAL PROPERTY ZYR_LIBRARY_SOURCES BRIEF_DOCS "library sources" FULL_DOCS "library sources")
define_property(GLOBAL PROPERTY ZYR_ENTRY_SOURCES BRIEF_DOCS "entry sources" FULL_DOCS "shared-library-only sources")
define_property(GLOBAL PROPERTY ZYR_REFERENCE_SOURCES BRIEF_DOCS "reference sources"
                FULL_DOCS "plain forms that only tests hold the kernels against")

function(zyr_library_sources)
  foreach(_src ${ARGN})
    get_filename_component(_abs ${_src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ZYR_LIBRARY_SOURCES ${_abs})
  endforeach()
endfunction()

# Every .cpp of the calling folder belongs to the library, but those named
# after REFERENCE: plain forms that no library code calls, which only the
# tests (through zyrjp_internal_<isa>) hold the kernels against.
function(zyr_library_folder)
  cmake_parse_arguments(ARG "" "" "REFERENCE" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_src ${ARG_REFERENCE})
    get_filename_component(_abs ${_src} ABSOLUTE)
    if(NOT _abs IN_LIST _srcs)
      message(FATAL_ERROR "reference source ${_src} is not in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    list(REMOVE_ITEM _srcs ${_abs})
    set_property(GLOBAL APPEND PROPERTY ZYR_REFERENCE_SOURCES ${_abs})
  endforeach()
  zyr_library_sources(${_srcs})
endfunction()

function(zyr_entry_sources)
  foreach(_src ${ARGN})
    get_filename_component(_abs ${_src} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ZYR_ENTRY_SOURCES ${_abs})
  endforeach()
endfunction()

function(zyr_isa_options target isa)
  target_compile_options(${target} PRIVATE ${ZYR_ISA_FLAGS_${isa}} ${ZYR_COMMON_OPTIONS})
  target_compile_definitions(${target} PRIVATE ${ZYR_COMMON_DEFINITIONS} ZYR_ISA_${isa}=1)
endfunction()

function(zyr_add_library_builds)
  get_property(_srcs GLOBAL PROPERTY ZYR_LIBRARY_SOURCES)
  get_property(_entry GLOBAL PROPERTY ZYR_ENTRY_SOURCES)
  get_property(_reference GLOBAL PROPERTY ZYR_REFERENCE_SOURCES)
  set(_exports ${PROJECT_SOURCE_DIR}/src/frame/exports.inc)
  set(_script ${CMAKE_BINARY_DIR}/zyrjp.map)
  file(STRINGS ${_exports} _lines REGEX "^ZYR_EXPORT")
  set(_map "ZYRJP_7 {\n  global:\n")
  foreach(_line ${_lines})
    string(REGEX REPLACE "^ZYR_EXPORT[A-Z_]*\\(([A-Za-z0-9_]+).*" "\\1" _name "${_line}")
    string(APPEND _map "    ${_name};\n")
  endforeach()
  string(APPEND _map "  local: *;\n};\n")
  file(WRITE ${_script}.tmp "${_map}")
  configure_file(${_script}.tmp ${_script} COPYONLY)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_exports})

  foreach(isa ${ZYR_ISAS})
    add_library(zyrjp_objs_${isa} OBJECT ${_srcs})
    zyr_isa_options(zyrjp_objs_${isa} ${isa})
    target_include_directories(zyrjp_objs_${isa} PUBLIC ${PROJECT_SOURCE_DIR}/include
                               ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/core)
    target_link_libraries(zyrjp_objs_${isa} PUBLIC OpenMP::OpenMP_CXX PkgConfig::HWY)
    set_target_properties(zyrjp_objs_${isa} PROPERTIES CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON)

    set(_reference_objects)
    if(_reference)
      add_library(zyrjp_reference_objs_${isa} OBJECT ${_reference})
      zyr_isa_options(zyrjp_reference_objs_${isa} ${isa})
      target_link_libraries(zyrjp_reference_objs_${isa} PUBLIC zyrjp_objs_${isa})
      set_target_properties(zyrjp_reference_objs_${isa} PROPERTIES CXX_VISIBILITY_PRESET hidden
                            VISIBILITY_INLINES_HIDDEN ON)
      set(_reference_objects $<TARGET_OBJECTS:zyrjp_reference_objs_${isa}>)
    endif()
    add_library(zyrjp_internal_${isa} STATIC $<TARGET_OBJECTS:zyrjp_objs_${isa}> ${_reference_objects})
    target_link_libraries(zyrjp_internal_${isa} PUBLIC zyrjp_objs_${isa} zyrcore)

    add_library(zyrjp_${isa} SHARED ${_entry} $<TARGET_OBJECTS:zyrjp_objs_${isa}>)
    zyr_isa_options(zyrjp_${isa} ${isa})
    target_include_directories(zyrjp_${isa} PRIVATE ${PROJECT_SOURCE_DIR}/include
                               ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/core)
    target_link_libraries(zyrjp_${isa} PRIVATE zyrcore OpenMP::OpenMP_CXX PkgConfig::HWY)
    target_link_options(zyrjp_${isa} PRIVATE -Wl,--version-script=${_script})
    if(NOT ZYR_SANITIZE)  # sanitizer runtimes resolve their symbols at load
      target_link_options(zyrjp_${isa} PRIVATE -Wl,--no-undefined)
    endif()
    set_target_properties(zyrjp_${isa} PROPERTIES OUTPUT_NAME zyrjp VERSION ${PROJECT_VERSION}
                          SOVERSION ${PROJECT_VERSION_MAJOR} CXX_VISIBILITY_PRESET hidden
                          VISIBILITY_INLINES_HIDDEN ON LINK_DEPENDS ${_script}
                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/isa/${isa}/lib
                          # installed in lib/ or lib/glibc-hwcaps/<level>/, beside lib/libzyrcore.so.1
                          INSTALL_RPATH "$ORIGIN:$ORIGIN/../..")
    target_include_directories(zyrjp_${isa} INTERFACE ${PROJECT_SOURCE_DIR}/include)
  endforeach()
endfunction()
