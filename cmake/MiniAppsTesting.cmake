# miniapps_add_test(<name> <sources>...): one Qt Test executable over the whole library
# (windows included), run by ctest headless, each in a fresh temporary working folder made by
# the test itself.
# miniapps_add_core_test(<name> <sources>...): the same over the core alone: the core's
# objects are linked into the test, and no window library is.
add_custom_target(core-tests)

function(miniapps_register_test name label)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;TZ=Asia/Shanghai"
    LABELS ${label}
    TIMEOUT 300)
endfunction()

function(miniapps_add_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE miniapps miniapps_gui_testsupport miniapps_testsupport Qt6::Test)
  miniapps_register_test(${name} gui)
endfunction()

function(miniapps_add_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE miniapps_core miniapps_testsupport Qt6::Test)
  miniapps_register_test(${name} core)
  add_dependencies(core-tests ${name})
endfunction()
