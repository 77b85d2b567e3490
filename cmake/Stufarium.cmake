# stufarium_library(NAME SOURCES ... LIBS ...): one static library per source folder.
# Every library registers itself so that the programs can link all of them.
function(stufarium_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY STUFARIUM_LIBRARIES ${name})
endfunction()

# stufarium_test(NAME SOURCES ... LIBS ... [GUI]): a GoogleTest program registered with ctest.
# GUI tests get a main that creates a QApplication on the offscreen platform.
function(stufarium_test name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_GUI)
    set(main stf_testmain_gui)
  else()
    set(main stf_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} ${main} stf_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
endfunction()

# stufarium_bench(NAME SOURCES ... LIBS ...): a benchmark program (never run by ctest).
function(stufarium_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
endfunction()
