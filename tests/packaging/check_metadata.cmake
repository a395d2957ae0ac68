# The desktop entry and the AppStream description name each other, the installed icon and
# program, and the description's newest release is the project's version.
cmake_minimum_required(VERSION 3.25)
file(READ ${DESKTOP_FILE} desktop)
file(READ ${METAINFO_FILE} metainfo)
string(REGEX MATCH "\nExec=([^ \n]*)" _ "${desktop}")
set(exec "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nIcon=([^\n]*)" _ "${desktop}")
set(icon "${CMAKE_MATCH_1}")
string(REGEX MATCH "<id>([^<]*)</id>" _ "${metainfo}")
set(id "${CMAKE_MATCH_1}")
string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" _ "${metainfo}")
set(launchable "${CMAKE_MATCH_1}")
string(REGEX MATCH "<release version=\"([^\"]*)\"" _ "${metainfo}")
set(release "${CMAKE_MATCH_1}")
set(icon_file "")
if(EXISTS ${ICON_DIR}/${icon}.svg)
  set(icon_file "${icon}.svg")
endif()

set(failures "")
foreach(check IN ITEMS
    "component id|${id}|${APP_ID}"
    "launchable|${launchable}|${APP_ID}.desktop"
    "Exec|${exec}|Pelko_6x45"
    "Icon|${icon_file}|pelko6x45.svg"
    "newest release|${release}|${VERSION}")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 what)
  list(GET check 1 actual)
  list(GET check 2 expected)
  if(NOT actual STREQUAL expected)
    string(APPEND failures "\n  ${what}: '${actual}', expected '${expected}'")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "desktop entry and metainfo disagree:${failures}")
endif()
