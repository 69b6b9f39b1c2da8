# The program's version, from the project version alone (a build without one fails here rather
# than show a made-up version). voxtrel_version_text: VoxtrelVersion.h, the version texts at
# compile time. voxtrel_version: also the four-part file version marker
# "VOXTREL-FILE-VERSION:<version>" (the fourth part 0 unless the project names one) in the binary
# of every target that links it, where ReadFileVersion finds it.
if(TARGET voxtrel_version)
  return()
endif()
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+(\\.[0-9]+)?$")
  message(FATAL_ERROR "The project's version must be Major.Minor.Patch[.Tweak], not \"${PROJECT_VERSION}\"")
endif()

set(VOXTREL_FILE_VERSION
  "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
if(PROJECT_VERSION_TWEAK STREQUAL "")
  string(APPEND VOXTREL_FILE_VERSION ".0")
else()
  string(APPEND VOXTREL_FILE_VERSION ".${PROJECT_VERSION_TWEAK}")
endif()

set(_voxtrel_version_dir ${PROJECT_BINARY_DIR}/generated/version)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VoxtrelVersion.h.in
  ${_voxtrel_version_dir}/VoxtrelVersion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VoxtrelVersionMarker.cpp.in
  ${_voxtrel_version_dir}/VoxtrelVersionMarker.cpp @ONLY)

add_library(voxtrel_version_text INTERFACE)
target_include_directories(voxtrel_version_text INTERFACE ${_voxtrel_version_dir})

add_library(voxtrel_version INTERFACE)
target_sources(voxtrel_version INTERFACE ${_voxtrel_version_dir}/VoxtrelVersionMarker.cpp)
target_link_libraries(voxtrel_version INTERFACE voxtrel_version_text)
