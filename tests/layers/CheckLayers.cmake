# The layer rule, checked on the sources: every #include "..." of a library's files points
# into its own layer or a layer below it, or is one of the procedures and names a window
# module lends its neighbours (listed below, and drawn in docs/ARCHITECTURE.md). No file
# below ui/qt and app includes Qt. Run as
#   cmake -DSOURCE_DIR=<tree> -P CheckLayers.cmake
# and fails, naming each file, line and include, when the tree breaks the rule.

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The layers, each with the layers it may include (its own first). Longer folders first,
# so that ui/qt is not taken for ui.
set(layers ui/qt app tools/bank selection exam results references ui state data)
set(below_ui/qt ui/qt ui state data)
set(below_app app ui/qt selection exam results references ui state data)
# The content tool runs the program's own draw, which needs the window model's services.
set(below_tools/bank tools/bank selection ui state data)
set(below_selection selection ui state data)
set(below_exam exam ui state data)
set(below_results results ui state data)
set(below_references references ui state data)
set(below_ui ui state data)
set(below_state state data)
set(below_data data)

# The sideways includes a window module may make: the procedures it calls in a neighbour
# and the names of a neighbour's controls it reads.
set(sideways_exam results/ShowResults.h references/FigureLists.h references/FigureWindow.h
    selection/SelectionNames.h)
set(sideways_results references/ReferencesWindow.h)

# The layers where Qt may be included.
set(qt_layers ui/qt app)

function(layer_of path out)
  foreach(layer IN LISTS layers)
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(${out} "${layer}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h")
  foreach(source IN LISTS sources)
    layer_of("${source}" own)
    if(NOT own STREQUAL layer)
      continue()  # a file of a nested layer (ui/qt inside ui) is checked as its own
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        layer_of("${header}" target)
        if(target STREQUAL "")
          continue()  # a header beside the file, or outside the layers
        endif()
        if(target IN_LIST below_${layer} OR header IN_LIST sideways_${layer})
          continue()
        endif()
        set(allowed ${below_${layer}} ${sideways_${layer}})
        string(REPLACE ";" ", " allowed "${allowed}")
        string(APPEND faults "${source}: #include \"${header}\" points up or sideways; "
               "${layer}/ may include ${allowed}")
        string(APPEND faults "\n")
      elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*[/>]?[^>]*)>")
        if(NOT layer IN_LIST qt_layers)
          string(APPEND faults "${source}: #include <${CMAKE_MATCH_1}>: no Qt below ui/qt\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "The layer rule is broken:\n${faults}")
endif()
message(STATUS "Layer rule kept")
