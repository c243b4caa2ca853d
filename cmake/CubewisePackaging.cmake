# What `cmake --install` adds besides the programs (src/cli) and the Debian package of it all.
# Layout under the prefix:
#   bin/cubewise, libexec/cubewise/          programs
#   share/cubewise/                          resources (base::resource_dir())
#   share/applications/, share/metainfo/     desktop entry, AppStream metainfo
#   share/icons/hicolor/*/apps/              icon
#   share/man/man1/                          manual pages, from the programs' own --help
#   share/bash-completion/, share/zsh/       completion
#   share/doc/cubewise/copyright             licence
set(CUBEWISE_APP_ID org.cubewise.cubewise)
set(CUBEWISE_RELEASE_DATE 2026-12-25)
set(CUBEWISE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(CUBEWISE_COMMANDS solve state tables bench scan scan-cube app)
set(CUBEWISE_ICON_SIZES 16 24 32 48 64 128 256)

install(DIRECTORY ${CUBEWISE_RESOURCE_OUT}/ DESTINATION share/cubewise
  PATTERN CMakeFiles EXCLUDE PATTERN "*.cmake" EXCLUDE PATTERN Makefile EXCLUDE)

install(FILES ${CUBEWISE_PACKAGING}/${CUBEWISE_APP_ID}.desktop DESTINATION share/applications)
configure_file(${CUBEWISE_PACKAGING}/${CUBEWISE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${CUBEWISE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CUBEWISE_APP_ID}.metainfo.xml
  DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/doc/cubewise RENAME copyright)
install(FILES ${CUBEWISE_PACKAGING}/completion/cubewise.bash
  DESTINATION share/bash-completion/completions RENAME cubewise)
install(FILES ${CUBEWISE_PACKAGING}/completion/_cubewise DESTINATION share/zsh/vendor-completions)

# Icon: the SVG, PNG sizes rendered from it, and a copy among the resources for the window.
install(FILES ${CUBEWISE_PACKAGING}/cubewise.svg
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${CUBEWISE_APP_ID}.svg)
find_program(RSVG_CONVERT rsvg-convert)
set(icon_files)
if(RSVG_CONVERT)
  foreach(size ${CUBEWISE_ICON_SIZES})
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/${CUBEWISE_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CUBEWISE_PACKAGING}/cubewise.svg
      DEPENDS ${CUBEWISE_PACKAGING}/cubewise.svg VERBATIM)
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): the package gets only the SVG icon")
endif()
add_custom_command(OUTPUT ${CUBEWISE_RESOURCE_OUT}/icons/cubewise.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${CUBEWISE_PACKAGING}/cubewise.svg
          ${CUBEWISE_RESOURCE_OUT}/icons/cubewise.svg
  DEPENDS ${CUBEWISE_PACKAGING}/cubewise.svg)
add_custom_target(icons ALL DEPENDS ${icon_files} ${CUBEWISE_RESOURCE_OUT}/icons/cubewise.svg)

# Manual pages: cubewise(1) and cubewise-COMMAND(1), made from the built programs' --help
# (not in the sanitizer build, whose programs may add their reports to the help).
cubewise_needs(have_programs "the manual pages" cubewise cubewise-vision cubewise-app)
if(have_programs AND NOT CUBEWISE_SANITIZE)
  find_program(HELP2MAN help2man)
  if(HELP2MAN)
    set(man_files)
    foreach(page "" ${CUBEWISE_COMMANDS})
      if(page)
        set(out ${CMAKE_BINARY_DIR}/man/cubewise-${page}.1.gz)
        set(command_arg -DCOMMAND=${page})
      else()
        set(out ${CMAKE_BINARY_DIR}/man/cubewise.1.gz)
        set(command_arg)
      endif()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:cubewise> ${command_arg}
                -DVERSION=${PROJECT_VERSION} "-DCOMMANDS=${CUBEWISE_COMMANDS}" -DOUT=${out}
                -P ${CUBEWISE_PACKAGING}/make_man_page.cmake
        DEPENDS cubewise cubewise-vision cubewise-app ${CUBEWISE_PACKAGING}/make_man_page.cmake
        VERBATIM)
      list(APPEND man_files ${out})
    endforeach()
    add_custom_target(man_pages ALL DEPENDS ${man_files})
    install(FILES ${man_files} DESTINATION share/man/man1)
  else()
    message(WARNING "help2man not found: no manual pages")
  endif()
endif()

# The Debian package: `make package` (cpack -G DEB in the build folder).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubewise)
set(CPACK_PACKAGE_VENDOR "Cubewise developers")
set(CPACK_PACKAGE_CONTACT "Cubewise developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solves 2x2x2, 3x3x3 and 4x4x4 cubes from camera pictures")
set(CPACK_PACKAGE_DESCRIPTION
  "Cubewise reads the six faces of a scrambled cube from the camera, or lets you colour them\n"
  "by hand, finds a solution and plays it back move by move on an animated 3D cube. The\n"
  "solvers also run on the command line (cubewise solve, scan, bench).")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found by shlibdeps: a font for the window's texts (fontconfig looks it up by name).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, libgl1-mesa-dri")
include(CPack)
