# Installs the desktop entry (run by `cmake --install`). The entry names the program by the prefix
# it is installed to, which `cmake --install --prefix` may choose after the build was configured;
# DESTDIR (a packager's staging folder) is not part of it.
# In: TVX_DESKTOP_TEMPLATE, TVX_DESKTOP_OUTPUT (a file of the build tree), TVX_BINDIR, TVX_DATADIR.
if(IS_ABSOLUTE "${TVX_BINDIR}")
  set(program "${TVX_BINDIR}/tarvenix")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${TVX_BINDIR}/tarvenix")
endif()
if(program MATCHES "[\n\r]")
  message(FATAL_ERROR "The desktop entry cannot name a program whose path holds a line break: ${program}")
endif()

# Exec is a command line: a path with a character the desktop's command line treats specially is
# quoted, and inside the quotes ", `, $ and \ are escaped; a % stands for itself doubled. Both
# keys are strings of the entry, in which a backslash is written twice.
set(exec "${program}")
if(exec MATCHES "[] \t\"'\\\\<>~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")
string(REPLACE "\\" "\\\\" TVX_DESKTOP_EXEC "${exec}")
string(REPLACE "\\" "\\\\" TVX_DESKTOP_TRY_EXEC "${program}")

configure_file("${TVX_DESKTOP_TEMPLATE}" "${TVX_DESKTOP_OUTPUT}" @ONLY)
if(IS_ABSOLUTE "${TVX_DATADIR}")
  set(applications "${TVX_DATADIR}/applications")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${TVX_DATADIR}/applications")
endif()
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${TVX_DESKTOP_OUTPUT}")
