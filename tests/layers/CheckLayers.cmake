# Fails when a source file includes a header of a folder its own may not reach: the layers point one
# way (core, then browse, then gui, then app), and so do the feature folders inside browse and gui.
# cmake -DSOURCE_DIR=<a tree with src/> -P CheckLayers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# Each folder (the longest that matches a file's path wins) and the folders its files may include from,
# besides its own. A folder of browse or gui not named here may use only the layers below it.
set(rules
  "core|core"
  # The texts at the top of browse are for all of it.
  "browse|core browse/ActionTexts.h browse/LoadTexts.h"
  "browse/releases|core browse/ActionTexts.h browse/LoadTexts.h"
  "browse/listing|core browse/ActionTexts.h browse/LoadTexts.h browse/releases"
  "browse/details|core browse/ActionTexts.h browse/LoadTexts.h browse/releases browse/listing"
  "browse/bulk|core browse/ActionTexts.h browse/LoadTexts.h browse/releases browse/details"
  # The watch list checks listings as the user's browsing does and sends on what it finds.
  "browse/watch|core browse/ActionTexts.h browse/LoadTexts.h browse/releases browse/listing browse/details"
  "gui|core browse gui/ControlNames.h"
  # What every window part builds on.
  "gui/widgets|core browse gui/ControlNames.h"
  "gui/desktop|core browse gui/ControlNames.h"
  "gui/images|core browse gui/ControlNames.h"
  # The feature folders: each on the shared ones only, never on another feature.
  "gui/browse|core browse gui/ControlNames.h gui/widgets gui/desktop gui/images"
  "gui/results|core browse gui/ControlNames.h gui/widgets gui/desktop gui/images"
  "gui/settings|core browse gui/ControlNames.h gui/widgets gui/desktop gui/images"
  "gui/preview|core browse gui/ControlNames.h gui/widgets gui/desktop gui/images"
  # The window 订阅 shows the new releases in the lists' own release list.
  "gui/watch|core browse gui/ControlNames.h gui/widgets gui/desktop gui/images gui/results"
  # The shell puts the features together.
  "gui/shell|core browse gui"
  "app|core browse gui app"
)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  # The rule of the longest folder that holds the file.
  set(best "")
  set(allowed "")
  foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 reach)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" bestLength)
    if(source MATCHES "^${folder}/" AND length GREATER bestLength)
      set(best "${folder}")
      set(allowed "${reach}")
    endif()
  endforeach()
  if(best STREQUAL "")
    continue()
  endif()
  string(REPLACE " " ";" allowed "${allowed}")
  # And its own folder: the one below its layer that holds it (a folder without a rule of its own
  # reaches no further into its layer for that), or the layer's top for a file there.
  string(REGEX MATCH "^[^/]+/[^/]+/" own "${source}")
  if(own STREQUAL "")
    set(own "${best}")
  endif()
  string(REGEX REPLACE "/$" "" own "${own}")
  list(APPEND allowed "${own}")
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    # Generated headers (ui_*.h, moc) and headers beside the file are its own.
    if(NOT header MATCHES "/")
      continue()
    endif()
    # Only the project's own folders are ruled.
    if(NOT header MATCHES "^(core|browse|gui|app)/")
      continue()
    endif()
    set(ok FALSE)
    foreach(reach IN LISTS allowed)
      if(header STREQUAL reach OR header MATCHES "^${reach}/")
        set(ok TRUE)
        break()
      endif()
    endforeach()
    if(NOT ok)
      list(APPEND faults "src/${source} (${best}) includes ${header}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include within its layer")
