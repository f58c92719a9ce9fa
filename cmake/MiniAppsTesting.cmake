# miniapps_add_test(<name> <sources>...): one Qt Test executable run by ctest,
# headless, each in a fresh temporary working folder made by the test itself.
function(miniapps_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE miniapps miniapps_testsupport Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Asia/Shanghai"
    TIMEOUT 300)
endfunction()
