# The layers of the core, checked when the project is configured: a library links only the
# core libraries of lower layers, and nothing it links, directly or through others, is Qt.
# The number after each name is its layer.
set(_voxtrel_core_layers
  voxtrel_base 0 voxtrel_numeric_logic 0
  voxtrel_gcode 1 voxtrel_ngc 2
  voxtrel_settings 2
  voxtrel_dxf 3 voxtrel_scene 3 voxtrel_mrulist 3 voxtrel_options_location 3
  voxtrel_fileinfo 4 voxtrel_option_styles 4
  voxtrel_cli 5)

function(_voxtrel_layer_of lib out)
  list(FIND _voxtrel_core_layers ${lib} i)
  if(i EQUAL -1)
    set(${out} "" PARENT_SCOPE)
  else()
    math(EXPR i "${i} + 1")
    list(GET _voxtrel_core_layers ${i} layer)
    set(${out} ${layer} PARENT_SCOPE)
  endif()
endfunction()

# Everything lib links, directly or through the targets it links, in ${out}.
function(_voxtrel_link_closure lib out)
  set(seen)
  set(all)
  set(todo ${lib})
  while(todo)
    list(POP_FRONT todo item)
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(links ${item} LINK_LIBRARIES)
    get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "NOTFOUND$")
        list(APPEND todo ${link})
        list(APPEND all ${link})
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

set(_voxtrel_index 0)
list(LENGTH _voxtrel_core_layers _voxtrel_count)
while(_voxtrel_index LESS _voxtrel_count)
  list(GET _voxtrel_core_layers ${_voxtrel_index} _lib)
  math(EXPR _voxtrel_index "${_voxtrel_index} + 2")
  _voxtrel_layer_of(${_lib} _layer)
  get_target_property(_direct ${_lib} LINK_LIBRARIES)
  foreach(_link IN LISTS _direct)
    _voxtrel_layer_of("${_link}" _below)
    if(NOT _below STREQUAL "" AND NOT _below LESS _layer)
      message(FATAL_ERROR "${_lib} (layer ${_layer}) links ${_link} (layer ${_below}), which does not lie below it")
    endif()
  endforeach()
  _voxtrel_link_closure(${_lib} _closure)
  foreach(_link IN LISTS _closure)
    if(_link MATCHES "^Qt[0-9]*::")
      message(FATAL_ERROR "${_lib} is core code without Qt, but links ${_link}")
    endif()
  endforeach()
endwhile()

# The core that reads programs and draws or writes them takes plain values from its callers:
# none of it links the options, directly or through others.
foreach(_lib voxtrel_base voxtrel_gcode voxtrel_ngc voxtrel_dxf voxtrel_scene voxtrel_fileinfo)
  _voxtrel_link_closure(${_lib} _closure)
  if(voxtrel_settings IN_LIST _closure)
    message(FATAL_ERROR "${_lib} is core code that takes plain values, but links voxtrel_settings")
  endif()
endforeach()
