# The Debian package of what cmake/install.cmake installs, made with
# `cpack -G DEB` in the release build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZORVIN programming software maintainers <maintainers@zorvin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "programming software for the ZORVIN eight-channel two-way radio")
set(CPACK_PACKAGE_DESCRIPTION [[
A full-screen 80x25 text-mode program for radio technicians: edit the
eight channels (frequencies, CTCSS/DCS tones, lockouts) and the radio-wide
timers of the ZORVIN hand-held radio (UHF 402-512 MHz, VHF 136-175 MHz),
keep them in .DAT files, print them, and program or read the radio over a
serial cable. Batch subcommands do the same without the screen.
zorvin-radio-sim is a simulated radio on a pseudo-terminal.]])
# Debian's own file name: zorvin_VERSION_ARCHITECTURE.deb.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack takes the architecture from `dpkg --print-architecture`, the machine
# the programs were built for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing to a queue loads the printing library when the first job starts;
# without it the other destinations still print, so the printing service is a
# suggestion.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups)
set(CPACK_STRIP_FILES ON)
include(CPack)
