# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder
# (scripts/package.sh). Its dependencies are computed from the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pianta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pianta developers")
set(CPACK_PACKAGE_CONTACT "The Pianta developers <maintainers@pianta.github.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browser for the film and TV listings of a release site")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs carry no debugging symbols; directories get the usual 0755 whatever the umask.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pianta.github.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The lists and the panel are Chinese text: a CJK font the program knows by name (widgets/Look.cpp).
# Links and pages open through xdg-open, which hands them to the desktop's browser or torrent program.
# The window needs Qt's platform plugins (xcb and the others), which dpkg-shlibdeps cannot see: Qt loads
# them at run time. In a Wayland session without XWayland the program runs on Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-zenhei | fonts-noto-cjk | fonts-wqy-microhei, xdg-utils, qt6-qpa-plugins")
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-wayland")
# The long description; CPack puts the summary above it as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Pianta (Chinese name: Qingluan Piantai) is a desktop program for browsing
the film and TV listings of one movie-release site: pick a category or search
by keyword, page through the listing, and see each release split into year,
title, quality and audio and subtitle tags, optionally translated into
Chinese. For a release it opens the detail page, opens or copies the torrent
or magnet link, plays the magnet link through a web cloud-play service and
previews the poster.
.
The package also holds two tools for developers: pianta-parse prints what the
program reads from a saved page, and pianta-demo-site serves a local copy of
the site.")

include(CPack)
