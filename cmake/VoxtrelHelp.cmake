# The user's guide in each language: docs/help/help.html (Russian, the program's own) and
# help_<language>.html with the shared style sheet, turned into help.pdf and
# help_<language>.pdf beside the executable by weasyprint (Debian package weasyprint) as part of
# every build; F1 opens the one of the interface's language. Each PDF is written under a
# temporary name and renamed, so a failed run leaves no broken manual.
if(TARGET voxtrel_help)
  return()
endif()

find_program(WEASYPRINT weasyprint)
set(_voxtrel_help_dir ${PROJECT_SOURCE_DIR}/docs/help)
set(VOXTREL_HELP_FILES)
if(WEASYPRINT)
  foreach(_name help help_en)
    set(_pdf ${PROJECT_BINARY_DIR}/${_name}.pdf)
    add_custom_command(
      OUTPUT ${_pdf}
      COMMAND ${WEASYPRINT} --quiet ${_voxtrel_help_dir}/${_name}.html ${_pdf}.tmp
      COMMAND ${CMAKE_COMMAND} -E rename ${_pdf}.tmp ${_pdf}
      DEPENDS ${_voxtrel_help_dir}/${_name}.html ${_voxtrel_help_dir}/help.css
      COMMENT "Writing the user's guide ${_name}.pdf"
      VERBATIM)
    list(APPEND VOXTREL_HELP_FILES ${_pdf})
  endforeach()
  add_custom_target(voxtrel_help ALL DEPENDS ${VOXTREL_HELP_FILES})
else()
  message(WARNING "weasyprint not found (scripts/install-deps.sh installs it): "
                  "help.pdf and help_en.pdf are not built")
endif()
