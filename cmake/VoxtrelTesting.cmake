# voxtrel_add_gtest(NAME SOURCES ... LIBS ... [GL] [ENV VAR=VALUE ...])
# A GoogleTest executable registered with CTest. GL tests bring their own X server
# (xvfb-run with Mesa's software OpenGL); the others run without any display.
function(voxtrel_add_gtest name)
  cmake_parse_arguments(T "GL" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VOXTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VOXTREL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(T_GL)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS gl ENVIRONMENT "${T_ENV}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS nodisplay
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
  endif()
endfunction()
