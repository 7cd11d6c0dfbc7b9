# What `cmake --install` puts under the prefix: the two programs, their
# manual pages (compressed, as Debian's policy has them), the completions of
# bash, zsh and fish (each where that shell's Debian package looks for them),
# and beside the README the changelog and the copyright file that a Debian
# package carries.
include(GNUInstallDirs)

install(TARGETS zorvin zorvin-radio-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# gzip -n leaves out the name and time of the file, so that the same source
# always gives the same bytes.
function(zorvin_compressed source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${output}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
endfunction()
set(ZORVIN_DOC_OUTPUTS "")
foreach(page zorvin.1 zorvin-radio-sim.1)
  zorvin_compressed(doc/${page} ${PROJECT_BINARY_DIR}/${page}.gz)
  install(FILES ${PROJECT_BINARY_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND ZORVIN_DOC_OUTPUTS ${PROJECT_BINARY_DIR}/${page}.gz)
endforeach()
zorvin_compressed(cmake/debian/changelog ${PROJECT_BINARY_DIR}/changelog.gz)
list(APPEND ZORVIN_DOC_OUTPUTS ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_target(zorvin_docs ALL DEPENDS ${ZORVIN_DOC_OUTPUTS})

install(FILES README.md cmake/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# bash-completion and fish load a command's completion from a file named
# after it; zsh's file names both commands in its first line.
foreach(command zorvin zorvin-radio-sim)
  install(FILES doc/zorvin.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${command})
  install(FILES doc/zorvin.fish DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
          RENAME ${command}.fish)
endforeach()
install(FILES doc/zorvin.zsh-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions
        RENAME _zorvin)
