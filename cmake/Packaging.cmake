# Everything a desktop expects of an installed game, beside the launcher and its content (whose
# install rules are in the top CMakeLists.txt): a menu entry, icons at the usual sizes, the
# software centre's metadata, a manual page, the copyright file, and `make package` building a
# Debian package of it all with CPack.
#
# Paths stay fixed names under the prefix (not GNUInstallDirs' cache variables): the launcher
# finds its content as ../share/wexmoor from bin/, and the desktop file names the icon by the
# names the icon theme looks up.

# Phones and browsers have packages of their own kinds.
if(ANDROID OR EMSCRIPTEN)
  return()
endif()

set(WEXMOOR_PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(WEXMOOR_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# The id of the game in the software centre and the name of its desktop file, as on Android.
set(WEXMOOR_APP_ID com.wexmoor.game)

find_program(WEXMOOR_PACKAGING_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT WEXMOOR_PACKAGING_PYTHON)
  find_program(WEXMOOR_PACKAGING_PYTHON NAMES python3 REQUIRED)
endif()
set(packaging_tools rsvg-convert gzip)
# The manual page runs the launcher, which a cross build cannot.
if(NOT CMAKE_CROSSCOMPILING)
  list(APPEND packaging_tools help2man)
endif()
foreach(tool ${packaging_tools})
  string(MAKE_C_IDENTIFIER "WEXMOOR_PACKAGING_${tool}" var)
  find_program(${var} ${tool})
  if(NOT ${var})
    message(FATAL_ERROR "${tool} is missing: run tools/install-deps.sh")
  endif()
endforeach()

# The commit the build comes from: the release date of the metadata and the date of the
# manual page (help2man reads SOURCE_DATE_EPOCH), so the same commit gives the same files.
find_package(Git QUIET)
set(WEXMOOR_COMMIT_TIME "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE WEXMOOR_COMMIT_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT WEXMOOR_COMMIT_TIME MATCHES "^[0-9]+$")
  string(TIMESTAMP WEXMOOR_COMMIT_TIME "%s" UTC)
endif()
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${WEXMOOR_COMMIT_TIME})
string(TIMESTAMP WEXMOOR_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# --- Icons: one of the game's aircraft on a tile, as SVG and rasterised at the usual sizes.
set(icon_aircraft ${CMAKE_SOURCE_DIR}/assets/svg/sprites/A330.svg)
set(icon_svg ${WEXMOOR_PACKAGING_OUT}/icons/scalable/wexmoor.svg)
add_custom_command(
  OUTPUT ${icon_svg}
  COMMAND ${WEXMOOR_PACKAGING_PYTHON} -B ${WEXMOOR_PACKAGING_SOURCE}/make_icon.py ${icon_aircraft} ${icon_svg}
  DEPENDS ${icon_aircraft} ${WEXMOOR_PACKAGING_SOURCE}/make_icon.py
  COMMENT "Icon icons/scalable/wexmoor.svg"
  VERBATIM)
set(packaging_outputs ${icon_svg})
set(WEXMOOR_ICON_SIZES 16 32 48 64 128 256 512)
foreach(size ${WEXMOOR_ICON_SIZES})
  set(png ${WEXMOOR_PACKAGING_OUT}/icons/${size}x${size}/wexmoor.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEXMOOR_PACKAGING_OUT}/icons/${size}x${size}
    COMMAND ${WEXMOOR_PACKAGING_rsvg_convert} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Icon icons/${size}x${size}/wexmoor.png"
    VERBATIM)
  list(APPEND packaging_outputs ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icon_svg} DESTINATION share/icons/hicolor/scalable/apps)

# --- The menu entry and the software centre's metadata.
install(FILES ${WEXMOOR_PACKAGING_SOURCE}/${WEXMOOR_APP_ID}.desktop DESTINATION share/applications)

# Screenshots want a public web address; the project has none of its own yet, so they are
# listed only when one is given (the pictures of docs/screenshots/ published under it).
set(WEXMOOR_SCREENSHOT_BASE_URL "" CACHE STRING
    "https:// address under which docs/screenshots/ is published; empty lists no screenshots in the AppStream metadata")
set(WEXMOOR_METAINFO_SCREENSHOTS "")
if(WEXMOOR_SCREENSHOT_BASE_URL)
  if(NOT WEXMOOR_SCREENSHOT_BASE_URL MATCHES "^https://[^ <>&\"]+$")
    message(FATAL_ERROR "WEXMOOR_SCREENSHOT_BASE_URL must be an https:// address (got '${WEXMOOR_SCREENSHOT_BASE_URL}')")
  endif()
  string(REGEX REPLACE "/+$" "" base "${WEXMOOR_SCREENSHOT_BASE_URL}")
  set(kind "default")
  set(WEXMOOR_METAINFO_SCREENSHOTS "  <screenshots>\n")
  foreach(shot "level-1.png|Drawing a path to the runway over the harbour"
               "start-page.png|The start page"
               "level-selection.png|Choosing a level"
               "weather-storm.png|A storm over the carrier")
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 file)
    list(GET shot 1 caption)
    string(APPEND WEXMOOR_METAINFO_SCREENSHOTS
           "    <screenshot type=\"${kind}\">\n"
           "      <caption>${caption}</caption>\n"
           "      <image>${base}/${file}</image>\n"
           "    </screenshot>\n")
    set(kind "extra")
  endforeach()
  string(APPEND WEXMOOR_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()
set(metainfo ${WEXMOOR_PACKAGING_OUT}/${WEXMOOR_APP_ID}.metainfo.xml)
configure_file(${WEXMOOR_PACKAGING_SOURCE}/${WEXMOOR_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION share/metainfo)

# --- The manual page, made from the launcher's own --help so the two cannot drift.
set(manpage ${WEXMOOR_PACKAGING_OUT}/wexmoor.6)
if(NOT CMAKE_CROSSCOMPILING)
  add_custom_command(
    OUTPUT ${manpage}.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${WEXMOOR_COMMIT_TIME}
            ${WEXMOOR_PACKAGING_help2man} --no-info --section=6 --manual=Games
            --source=Wexmoor --version-string=${PROJECT_VERSION}
            --include=${WEXMOOR_PACKAGING_SOURCE}/wexmoor.h2m --output=${manpage} $<TARGET_FILE:wexmoor>
    COMMAND ${WEXMOOR_PACKAGING_gzip} -n -9 -f ${manpage}
    DEPENDS wexmoor ${WEXMOOR_PACKAGING_SOURCE}/wexmoor.h2m
    COMMENT "Manual page wexmoor.6.gz from wexmoor --help"
    VERBATIM)
  list(APPEND packaging_outputs ${manpage}.gz)
  install(FILES ${manpage}.gz DESTINATION share/man/man6)
endif()

add_custom_target(wexmoor_packaging_files ALL DEPENDS ${packaging_outputs})

# --- The copyright file in Debian's machine-readable form: the game's own, and the font's with
# the SIL Open Font License's text from assets/font/OFL.txt (its copyright lines taken from there
# too, so the two files say the same).
set(font_licence ${CMAKE_SOURCE_DIR}/assets/font/OFL.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_licence} ${WEXMOOR_PACKAGING_SOURCE}/copyright.in)
file(STRINGS ${font_licence} font_copyrights REGEX "^Copyright ")
list(TRANSFORM font_copyrights REPLACE "^Copyright +" "")
if(NOT font_copyrights)
  message(FATAL_ERROR "${font_licence} names no copyright holder")
endif()
list(JOIN font_copyrights "\n " WEXMOOR_FONT_COPYRIGHT)
file(READ ${font_licence} text)
string(REGEX REPLACE "\n+$" "" text "${text}")
# One space before every line, and " ." for an empty one, as the format wants.
string(REPLACE "\n" "\n " text " ${text}")
string(REGEX REPLACE "\n +\n" "\n .\n" text "${text}")
string(REGEX REPLACE "\n +\n" "\n .\n" text "${text}")
set(WEXMOOR_FONT_LICENSE "${text}")
set(copyright_file ${WEXMOOR_PACKAGING_OUT}/copyright)
configure_file(${WEXMOOR_PACKAGING_SOURCE}/copyright.in ${copyright_file} @ONLY)
install(FILES ${copyright_file} DESTINATION share/doc/wexmoor)

# --- `make package`: a .deb of the installed tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wexmoor)
set(CPACK_PACKAGE_VENDOR "The Wexmoor developers")
set(CPACK_PACKAGE_CONTACT "The Wexmoor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "air-traffic game: draw flight paths and land every aircraft")
# The long description: cpack puts the summary above it and indents it as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Aircraft enter a top-down map from the screen edges; touch one and draw its
flight path with a finger or the mouse, and it follows the path and lands on a
runway of its colour. Aircraft that touch crash and end the game.

Levels add clouds, rain, night, wind, low fuel, obstacles and tornadoes; three
modes add combat, an alien invasion and fire-fighting. Progress is kept in the
player's own data folder and survives upgrades and removal of the package.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies come from the libraries the launcher really links (dpkg-shlibdeps), not from
# a list kept by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Save SDL_mixer, which the game loads itself when it opens the sound output, so that no
# tool sees it linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# The version (project version, commit count and commit) is read when cpack runs, not when
# cmake did, so a package made after new commits never carries an older commit's name.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(WEXMOOR_SOURCE_DIR_FOR_CPACK ${CMAKE_SOURCE_DIR})
configure_file(${WEXMOOR_PACKAGING_SOURCE}/CPackVersion.cmake.in ${CMAKE_BINARY_DIR}/CPackVersion.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackVersion.cmake)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
