# project_library(name folder [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] [OPTIONS ...])
# Builds every .cpp under <folder> (engine/test is left to engine_testing, engine/desktop to
# engine_desktop) into one static library; a folder without sources yet becomes an interface
# library.
function(project_library name folder)
  cmake_parse_arguments(PL "" "" "PUBLIC_DEPS;PRIVATE_DEPS;OPTIONS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT name STREQUAL "engine_testing")
    list(FILTER sources EXCLUDE REGEX "/engine/test/")
  endif()
  if(NOT name STREQUAL "engine_desktop")
    list(FILTER sources EXCLUDE REGEX "/engine/desktop/")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${PL_PUBLIC_DEPS} PRIVATE ${PL_PRIVATE_DEPS})
    target_compile_options(${name} PUBLIC ${PL_OPTIONS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${PL_PUBLIC_DEPS} ${PL_PRIVATE_DEPS})
    target_compile_options(${name} INTERFACE ${PL_OPTIONS})
  endif()
endfunction()

# project_tests(name folder deps...): one gtest executable from every .cpp under tests/<folder>.
function(project_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE HEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Test names come from the name generators; a parameter's printed value stays out of them.
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "HEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
