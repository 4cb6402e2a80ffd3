# What `cmake --install` puts where (GNUInstallDirs): the three programs, and on Linux the desktop
# entry, the icon in every size, the AppStream metainfo, the manual pages and the package's copyright
# and changelog. One application id names the desktop entry, the icon and the metainfo; src/app/main.cpp
# gives the same id to Qt as the window's desktop file name.
include(GNUInstallDirs)

set(PIANTA_APP_ID io.github.pianta.Pianta)
# The bitmap sizes of the icon made from the scalable one, for desktops and docks that want pixels.
set(PIANTA_ICON_SIZES 16 24 32 48 64 128 256)

install(TARGETS pianta pianta-parse pianta-demo-site RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(NOT UNIX OR APPLE)
  return()
endif()

set(_data ${PROJECT_SOURCE_DIR}/data)
set(_made ${PROJECT_BINARY_DIR}/data)
install(FILES ${_data}/${PIANTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_data}/${PIANTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(_svg ${_data}/icons/${PIANTA_APP_ID}.svg)
install(FILES ${_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(PIANTA_RSVG_CONVERT rsvg-convert)
set(_made_files "")
if(PIANTA_RSVG_CONVERT)
  foreach(size IN LISTS PIANTA_ICON_SIZES)
    set(_png ${_made}/icons/${size}x${size}/${PIANTA_APP_ID}.png)
    add_custom_command(OUTPUT ${_png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}/icons/${size}x${size}
      COMMAND ${PIANTA_RSVG_CONVERT} --width ${size} --height ${size} --output ${_png} ${_svg}
      DEPENDS ${_svg}
      COMMENT "Drawing the ${size} px icon"
      VERBATIM)
    list(APPEND _made_files ${_png})
    install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  # Only the package and the installed copy want them; scripts/check-package.sh fails without them.
  message(STATUS "rsvg-convert (Debian: librsvg2-bin) not found: the icon is installed in its scalable form only")
endif()

# Manual pages and the changelog are installed compressed, the Debian way: gzip -9 without a name or
# time stamp, so that the same text always gives the same bytes.
find_program(PIANTA_GZIP gzip REQUIRED)
function(_pianta_gzipped source made destination)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${made}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${made}/${name}
    COMMAND ${PIANTA_GZIP} -9nf ${made}/${name}
    DEPENDS ${source}
    VERBATIM)
  install(FILES ${made}/${name}.gz DESTINATION ${destination})
  set(_made_files ${_made_files} ${made}/${name}.gz PARENT_SCOPE)
endfunction()

# The pages' headers carry the project's version.
foreach(page pianta pianta-parse pianta-demo-site)
  configure_file(${_data}/man/${page}.1.in ${_made}/man-source/${page}.1 @ONLY)
  _pianta_gzipped(${_made}/man-source/${page}.1 ${_made}/man ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
_pianta_gzipped(${_data}/debian/changelog ${_made}/doc ${CMAKE_INSTALL_DOCDIR})
install(FILES ${_data}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(pianta_data ALL DEPENDS ${_made_files})
