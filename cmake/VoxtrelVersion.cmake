# voxtrel_version: the program's four-part file version (the project version, the fourth part
# 0 unless the project names one). Every target that links it carries the marker
# "VOXTREL-FILE-VERSION:<version>" in its binary, where ReadFileVersion finds it, and may
# include VoxtrelVersion.h for the same text at compile time.
if(TARGET voxtrel_version)
  return()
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

add_library(voxtrel_version INTERFACE)
target_sources(voxtrel_version INTERFACE ${_voxtrel_version_dir}/VoxtrelVersionMarker.cpp)
target_include_directories(voxtrel_version INTERFACE ${_voxtrel_version_dir})
