# Read by CTest: the cases of a test executable (KZ_EXE) as CTest tests of up to KZ_CASES cases
# each, run with a filter on those cases. A group holds cases of one GoogleTest suite and is named
# after it ("Suite:1"), or with KZ_ACROSS_SUITES the next cases of the executable whatever their
# suite, named after the executable ("model_tests:1"). The sanitizer build uses it:
# there every process pays the sanitizers' start and the leak check at its end, so a process per
# group of cases instead of one per case saves most of the suite's processor time, while the
# cases that mostly wait (on the simulated line) still wait side by side in small groups. The list
# is made again only when the executable, or the size of the groups, changed.
#
# Two CTest runs of one build may make it at the same moment (scripts/test starts the fuzz targets
# and then the suite, each with its own ctest): each writes a file of its own and renames it over
# the list, which is atomic, so that the other never reads a list written in part. Including a
# list that was still being written once lost tests without a word.
set(cache "${KZ_EXE}.groups-${KZ_CASES}-${KZ_ACROSS_SUITES}.cmake")
if(NOT EXISTS "${cache}" OR "${KZ_EXE}" IS_NEWER_THAN "${cache}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${KZ_EXE}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${KZ_EXE} --gtest_list_tests failed (${status}): ${errors}")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(content "")
  get_filename_component(executable "${KZ_EXE}" NAME_WE)
  set(name "${executable}")
  set(suite "")
  set(group "")
  set(count 0)
  set(part 0)
  macro(flush_group)
    if(count GREATER 0)
      math(EXPR part "${part} + 1")
      string(APPEND content
             "add_test(\"${name}:${part}\" \"${KZ_EXE}\" \"--gtest_filter=${group}\")\n"
             "set_tests_properties(\"${name}:${part}\" PROPERTIES ENVIRONMENT"
             " QT_QPA_PLATFORM=offscreen TIMEOUT ${KZ_TIMEOUT} ${KZ_FIXTURE})\n")
    endif()
    set(group "")
    set(count 0)
  endmacro()
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.( .*)?$")
      # A suite's line starts in the first column and ends its name with a dot.
      set(suite "${CMAKE_MATCH_1}")
      if(NOT KZ_ACROSS_SUITES)
        flush_group()
        set(name "${suite}")
        set(part 0)
      endif()
    elseif(line MATCHES "^  ([^ ]+)")
      # One of its cases, indented, perhaps followed by "# GetParam() = ...".
      if(count EQUAL KZ_CASES)
        flush_group()
      endif()
      if(count GREATER 0)
        string(APPEND group ":")
      endif()
      string(APPEND group "${suite}.${CMAKE_MATCH_1}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  flush_group()
  if(content STREQUAL "")
    message(FATAL_ERROR "${KZ_EXE} --gtest_list_tests lists no test cases")
  endif()
  string(RANDOM LENGTH 16 unique)
  file(WRITE "${cache}.${unique}" "${content}")
  file(RENAME "${cache}.${unique}" "${cache}")
endif()
include("${cache}")
