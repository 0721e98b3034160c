# Installs the build as a user would (`cmake --install --prefix`) and as a packager does (DESTDIR
# with the prefix /usr), and checks what lands: the program, the desktop entry, which
# desktop-file-validate accepts without a word and which names the installed program, and the icon
# in the hicolor theme.
# In: BUILD (the build folder), WORK (a scratch folder), VALIDATE (desktop-file-validate).
cmake_minimum_required(VERSION 3.25)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (Debian's desktop-file-utils; scripts/setup installs it)")
endif()
file(REMOVE_RECURSE "${WORK}")

# Checks the tree below <root> installed for <prefix>.
function(check_installed root prefix)
  set(program "${root}${prefix}/bin/tarvenix")
  set(entry "${root}${prefix}/share/applications/tarvenix.desktop")
  set(icon "${root}${prefix}/share/icons/hicolor/scalable/apps/tarvenix.svg")
  foreach(file IN ITEMS "${program}" "${entry}" "${icon}")
    if(NOT EXISTS "${file}")
      message(SEND_ERROR "not installed: ${file}")
      return()
    endif()
  endforeach()
  file(READ "${program}" head LIMIT 4 HEX)
  if(NOT head STREQUAL "7f454c46")
    message(SEND_ERROR "${program} is not the executable")
  endif()

  execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "")
    message(SEND_ERROR "desktop-file-validate ${entry} (exit ${status}):\n${out}")
  endif()

  file(STRINGS "${entry}" lines ENCODING UTF-8)
  set(program_in_entry "${prefix}/bin/tarvenix")
  set(exec "${program_in_entry}")
  if(exec MATCHES " ")
    set(exec "\"${exec}\"")
  endif()
  foreach(expected IN ITEMS "Type=Application" "Name=Tarvenix" "Name[pl]=Tarvenix"
                            "Exec=${exec}" "TryExec=${program_in_entry}" "Icon=tarvenix" "Categories=Office;Finance;")
    if(NOT expected IN_LIST lines)
      message(SEND_ERROR "${entry} lacks the line ${expected}:\n${lines}")
    endif()
  endforeach()
  foreach(key IN ITEMS "Comment=" "Comment\\[pl\\]=")
    set(found "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^${key}..")
        set(found yes)
      endif()
    endforeach()
    if(NOT found)
      message(SEND_ERROR "${entry} has no ${key} line")
    endif()
  endforeach()
  if(NOT "Comment[pl]=Wystawianie, przechowywanie i drukowanie dokumentów sprzedaży i płatności małej firmy" IN_LIST lines)
    message(SEND_ERROR "${entry}: the Polish comment lost its letters:\n${lines}")
  endif()
endfunction()

# A user's prefix, with a space in it: the command line of the entry quotes the path.
set(prefix "${WORK}/home dir/.local")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install --prefix failed:\n${out}")
endif()
check_installed("" "${prefix}")

# A packager's staging folder: the entry names the program where the package puts it.
set(ENV{DESTDIR} "${WORK}/stage")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /usr RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
unset(ENV{DESTDIR})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install with DESTDIR failed:\n${out}")
endif()
check_installed("${WORK}/stage" "/usr")
file(REMOVE_RECURSE "${WORK}")
