# The kill test: the game runs in a child process (kill_session) that reports
# every file it replaces, and resilience_tests kills it at seeded moments and
# checks the data folder it leaves. Included by the top CMakeLists.txt.
if(NOT TILVARO_TESTS)
  return()
endif()

set(resilience_dir ${CMAKE_CURRENT_SOURCE_DIR}/tests/resilience)

add_executable(kill_session
  ${resilience_dir}/KillSessionMain.cpp
  ${resilience_dir}/SessionDriver.cpp
  ${resilience_dir}/SaveReporter.cpp
  ${resilience_dir}/SaveDigest.cpp
  ${resilience_dir}/SaveJournal.cpp)
target_include_directories(kill_session PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_link_libraries(kill_session PRIVATE tilvaro_app)

add_executable(resilience_tests
  ${resilience_dir}/KillTest.cpp
  ${resilience_dir}/PurchaseKillTest.cpp
  ${resilience_dir}/FolderCheckTest.cpp
  ${resilience_dir}/UnfinishedWriteTest.cpp
  ${resilience_dir}/KillChild.cpp
  ${resilience_dir}/FolderCheck.cpp
  ${resilience_dir}/EarlierVersion.cpp
  ${resilience_dir}/RestoreCheck.cpp
  ${resilience_dir}/SaveDigest.cpp
  ${resilience_dir}/SaveJournal.cpp)
target_link_libraries(resilience_tests PRIVATE tilvaro_app test_support GTest::gtest_main)
add_dependencies(resilience_tests kill_session)
target_compile_definitions(resilience_tests PRIVATE KILL_SESSION_BINARY="$<TARGET_FILE:kill_session>")
# Both programs pick the dummy video and sound drivers themselves.
gtest_discover_tests(resilience_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS resilience)
