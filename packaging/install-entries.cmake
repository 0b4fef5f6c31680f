# Run by `cmake --install` and by CPack after the files CMakeLists.txt lists (it sets the STYLEDUEL_* values
# first). The desktop entry and the man page name the installed program by its full path, which is known only
# now: the package's /usr/games/styleduel, or <prefix>/games/styleduel for `cmake --install --prefix`. The man
# page and the changelog are compressed as Debian wants them: gzip -9n, no name and no time stamp inside, so the
# same source gives the same bytes.
cmake_path(ABSOLUTE_PATH STYLEDUEL_GAME_REL BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE game)
cmake_path(ABSOLUTE_PATH STYLEDUEL_DATA_REL BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE data)
cmake_path(ABSOLUTE_PATH STYLEDUEL_MAN_REL BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE man)

# A folder of this prefix's own: installs into two prefixes at once do not write each other's files.
string(MD5 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(stage "${STYLEDUEL_STAGE}/${key}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

# The desktop entry's Exec quotes a path with a space in it (the man page only shows it).
set(exec "${game}")
if(game MATCHES " ")
  set(exec "\"${game}\"")
endif()

function(styleduel_fill name)
  file(READ "${STYLEDUEL_PACKAGING}/${name}.in" text)
  string(REPLACE "@STYLEDUEL_EXEC@" "${exec}" text "${text}")
  string(REPLACE "@STYLEDUEL_GAME@" "${game}" text "${text}")
  string(REPLACE "@STYLEDUEL_ASSETS@" "${data}/styleduel" text "${text}")
  file(WRITE "${stage}/${name}" "${text}")
endfunction()

function(styleduel_gzip name)
  execute_process(COMMAND gzip -9n "${stage}/${name}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${stage}/${name}")
  endif()
endfunction()

styleduel_fill(styleduel.desktop)
styleduel_fill(styleduel.6)
styleduel_gzip(styleduel.6)
file(COPY "${STYLEDUEL_PACKAGING}/changelog" DESTINATION "${stage}")
styleduel_gzip(changelog)

file(INSTALL DESTINATION "${data}/applications" TYPE FILE FILES "${stage}/styleduel.desktop")
file(INSTALL DESTINATION "${man}/man6" TYPE FILE FILES "${stage}/styleduel.6.gz")
file(INSTALL DESTINATION "${data}/doc/styleduel" TYPE FILE FILES "${stage}/changelog.gz")
file(REMOVE_RECURSE "${stage}")
