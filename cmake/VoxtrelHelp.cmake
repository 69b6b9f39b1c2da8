# The user's guide: docs/help/help.html with its style sheet, turned into help.pdf beside the
# executable by weasyprint (Debian package weasyprint) as part of every build. The PDF is
# written under a temporary name and renamed, so a failed run leaves no broken manual.
if(TARGET voxtrel_help)
  return()
endif()

find_program(WEASYPRINT weasyprint)
set(_voxtrel_help_dir ${PROJECT_SOURCE_DIR}/docs/help)
set(_voxtrel_help_pdf ${PROJECT_BINARY_DIR}/help.pdf)
if(WEASYPRINT)
  add_custom_command(
    OUTPUT ${_voxtrel_help_pdf}
    COMMAND ${WEASYPRINT} --quiet ${_voxtrel_help_dir}/help.html ${_voxtrel_help_pdf}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${_voxtrel_help_pdf}.tmp ${_voxtrel_help_pdf}
    DEPENDS ${_voxtrel_help_dir}/help.html ${_voxtrel_help_dir}/help.css
    COMMENT "Writing the user's guide help.pdf"
    VERBATIM)
  add_custom_target(voxtrel_help ALL DEPENDS ${_voxtrel_help_pdf})
else()
  message(WARNING "weasyprint not found (scripts/install-deps.sh installs it): "
                  "help.pdf is not built")
endif()
