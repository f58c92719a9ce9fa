# Source checks run by CI:
#   format-check   every C++ source of src/, tests/, bench/ and programs/ as .clang-format has it
#   format         rewrites them so
#   layer-check    the include graph of src/ (tools/check_layers)
file(GLOB_RECURSE MINIAPPS_FORMATTED_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
  ${CMAKE_SOURCE_DIR}/tests/*.cpp ${CMAKE_SOURCE_DIR}/tests/*.h
  ${CMAKE_SOURCE_DIR}/bench/*.cpp ${CMAKE_SOURCE_DIR}/bench/*.h
  ${CMAKE_SOURCE_DIR}/programs/*.cpp ${CMAKE_SOURCE_DIR}/programs/*.h)
find_program(MINIAPPS_CLANG_FORMAT NAMES clang-format clang-format-14)
if(MINIAPPS_CLANG_FORMAT)
  add_custom_target(format-check
    COMMAND ${MINIAPPS_CLANG_FORMAT} --dry-run --Werror ${MINIAPPS_FORMATTED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Checking the format of the sources"
    VERBATIM)
  add_custom_target(format
    COMMAND ${MINIAPPS_CLANG_FORMAT} -i ${MINIAPPS_FORMATTED_SOURCES}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Formatting the sources"
    VERBATIM)
endif()
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_custom_target(layer-check
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_layers
    COMMENT "Checking the include graph of src/"
    VERBATIM)
endif()
