# Shared settings for the project's own targets.

# Added to every qt_add_qml_module call.
set(CORVANE_QML_MODULE_OPTIONS "")
if(NOT CORVANE_QML_CACHEGEN)
  list(APPEND CORVANE_QML_MODULE_OPTIONS NO_CACHEGEN)
endif()

function(corvane_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(CORVANE_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # A unity build includes each source into a batch file, so a file-local type used as a base
  # (a test fixture in an unnamed namespace) looks to GCC as if it came from a header.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()

endfunction()

# corvane_library(<name> SOURCES ... [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A static library for one folder; headers are included as "folder/file.h" from src/.
function(corvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  corvane_target_settings(${name})
endfunction()

# corvane_test(<name> [GUI] SOURCES ... DEPS ...)
# One test executable per folder, discovered by CTest. GUI: the tests load screens or images and
# run under a graphical application object; the others under a plain one.
function(corvane_test name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    set(entry corvane_gui_test_main)
  else()
    set(entry corvane_test_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} corvane_test_support ${entry} GTest::gtest GTest::gmock)
  corvane_target_settings(${name})
  # Optimised, GCC 12 warns falsely on `"text" + std::string` (GCC bug 105329, fixed later).
  # Tests build strings that way freely; the project's own sources keep the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-restrict)
  endif()
  if(CORVANE_TEST_OPTIMIZATION)
    target_compile_options(${name} PRIVATE ${CORVANE_TEST_OPTIMIZATION})
    # At -Og GCC 12 takes a std::stop_source made in a test body for maybe uninitialised (a false
    # alarm inside libstdc++); a plainly uninitialised use is still reported.
    if(CORVANE_TEST_OPTIMIZATION STREQUAL "-Og" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
  if(NOT CORVANE_TEST_UNITY_BATCH_SIZE STREQUAL "")
    set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${CORVANE_TEST_UNITY_BATCH_SIZE})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE ${CORVANE_TEST_DISCOVERY}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
