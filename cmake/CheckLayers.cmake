# The layers and what each may include: a layer uses only the layers below it,
# and the two at the bottom use no Qt. Run at configuration (included from the
# top CMakeLists.txt) and as the CTest test layers.Includes
# (cmake -DORBELA_SOURCE_DIR=... -P CheckLayers.cmake), so that an include added
# after the configuration is caught too.
#
#   core   (no Qt)       core
#   draw   (no Qt)       core draw
#   ui                   core draw ui
#   views                core draw ui views
#   shell                core draw ui views shell
#   web    (no Qt)       core draw web
cmake_policy(VERSION 3.25)
if(NOT ORBELA_SOURCE_DIR)
  set(ORBELA_SOURCE_DIR ${PROJECT_SOURCE_DIR})
endif()

set(orbela_layers core draw ui views shell web)
set(orbela_may_include_core core)
set(orbela_may_include_draw core draw)
set(orbela_may_include_ui core draw ui)
set(orbela_may_include_views core draw ui views)
set(orbela_may_include_shell core draw ui views shell)
set(orbela_may_include_web core draw web)
set(orbela_without_qt core draw web)

set(orbela_layer_faults "")
foreach(layer IN LISTS orbela_layers)
  file(GLOB_RECURSE sources ${ORBELA_SOURCE_DIR}/${layer}/*.cpp ${ORBELA_SOURCE_DIR}/${layer}/*.h)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown ${ORBELA_SOURCE_DIR} ${source})
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" header "${line}")
      if(header MATCHES "^([a-z]+)/")
        set(target_layer ${CMAKE_MATCH_1})
        if(target_layer IN_LIST orbela_layers AND NOT target_layer IN_LIST orbela_may_include_${layer})
          string(APPEND orbela_layer_faults "\n  ${shown}: ${layer}/ may not include ${header}")
        endif()
      endif()
      if(layer IN_LIST orbela_without_qt AND header MATCHES "^Q")
        string(APPEND orbela_layer_faults "\n  ${shown}: ${layer}/ uses no Qt, but includes <${header}>")
      endif()
    endforeach()
  endforeach()
endforeach()

if(orbela_layer_faults)
  message(FATAL_ERROR "Includes that break the layering:${orbela_layer_faults}")
endif()
