# Installs the build into DESTDIR and checks the result as a desktop would:
# every file in its place, the desktop entry and the metainfo valid, and the
# metainfo, desktop entry and icon agreeing with one another.
file(REMOVE_RECURSE ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${DESTDIR}/usr
  OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(share ${DESTDIR}/usr/share)
foreach(file
    ${DESTDIR}/usr/bin/tavelo
    ${share}/applications/tavelo.desktop
    ${share}/icons/hicolor/scalable/apps/tavelo.svg
    ${share}/metainfo/${APP_ID}.metainfo.xml
    ${share}/man/man1/tavelo.1
    ${share}/doc/tavelo/README.md
    ${share}/doc/tavelo/ports.md)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

function(check)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${ARGN}:\n${out}")
  endif()
endfunction()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)
check(${DESKTOP_FILE_VALIDATE} ${share}/applications/tavelo.desktop)
check(${APPSTREAMCLI} validate --no-net --pedantic ${share}/metainfo/${APP_ID}.metainfo.xml)
check(${APPSTREAMCLI} validate-tree --no-net ${DESTDIR}/usr)
# Every @VARIABLE@ of the templates was filled in.
foreach(file ${share}/metainfo/${APP_ID}.metainfo.xml ${share}/man/man1/tavelo.1)
  file(READ ${file} text)
  if(text MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "${file} keeps ${CMAKE_MATCH_0}")
  endif()
endforeach()
