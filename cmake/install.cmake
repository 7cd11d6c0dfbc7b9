# What `cmake --install` puts under the prefix: the two programs, their
# manual pages, the bash completion (found by bash-completion under that name)
# and the README.
include(GNUInstallDirs)

install(TARGETS zorvin zorvin-radio-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES doc/zorvin.1 doc/zorvin-radio-sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES doc/zorvin.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME zorvin)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
