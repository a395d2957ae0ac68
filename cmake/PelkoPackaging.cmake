# The Debian package, made by CPack from the install tree: `cpack -G DEB` in a Release build
# (scripts/package.sh) writes pelko6x45_<four-number version>_amd64.deb.

set(PELKO_PACKAGE_NAME pelko6x45)
set(PELKO_MAINTAINER "Pelko 6x45 developers <pelko6x45@pelko6x45.invalid>")

# What Debian wants beside the files: the copyright (the licence by reference, the full GPL
# text is on every Debian system) and a changelog. The version has no Debian revision, so it
# is a native package and the changelog is changelog.gz. Its date is the last commit's, so
# the same tree gives the same package.
execute_process(COMMAND git log -1 --format=%aD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE pelko_changelog_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
  RESULT_VARIABLE pelko_git_status)
if(NOT pelko_git_status EQUAL 0 OR pelko_changelog_date STREQUAL "")
  string(TIMESTAMP pelko_changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
set(pelko_debian_dir ${CMAKE_BINARY_DIR}/debian)
file(WRITE ${pelko_debian_dir}/changelog
  "${PELKO_PACKAGE_NAME} (${PELKO_FULL_VERSION}) unstable; urgency=medium\n\n"
  "  * Version ${PROJECT_VERSION}, build ${PELKO_BUILD_NUMBER}.\n\n"
  " -- ${PELKO_MAINTAINER}  ${pelko_changelog_date}\n")
execute_process(COMMAND gzip -9 -n -c ${pelko_debian_dir}/changelog
  OUTPUT_FILE ${pelko_debian_dir}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${pelko_debian_dir}/changelog.gz
  DESTINATION ${PELKO_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/pelko6x45.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${PELKO_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PELKO_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PELKO_FULL_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelko 6x45 developers")
set(CPACK_PACKAGE_CONTACT ${PELKO_MAINTAINER})
# No double quotes in these texts: CPack writes them into its configuration unescaped.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analyser of the '6 of 45' lottery")
set(CPACK_PACKAGE_DESCRIPTION
"Pelko 6x45 keeps the archive of past draws of the '6 of 45' lottery, studies
statistics over them and narrows the 8,145,060 combinations with filters built
from the statistics. Scenarios run as a forecast or as a back-test over past
draws, and stakes are checked against the draws.

The package holds the window program (Pelko_6x45), the command-line tool
(pelko6x45-cli) and the catalogue service that a group of players can run for
itself (pelko-service).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELKO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts (the buttons of the boxes, the file dialogs).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Directories 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
