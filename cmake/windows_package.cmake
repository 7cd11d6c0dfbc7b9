# The Windows edition as one zip, made with `cpack -G ZIP` in the windows
# build directory: zorvin.exe, README.txt and the manual zorvin.html.
find_program(MANDOC mandoc REQUIRED)
set(ZORVIN_README_TXT ${PROJECT_BINARY_DIR}/README.txt)
set(ZORVIN_MANUAL_HTML ${PROJECT_BINARY_DIR}/zorvin.html)
add_custom_command(
  OUTPUT ${ZORVIN_README_TXT} ${ZORVIN_MANUAL_HTML}
  COMMAND ${CMAKE_COMMAND} -DREADME_MD=${PROJECT_SOURCE_DIR}/README.md
          -DREADME_TXT=${ZORVIN_README_TXT} -DMANDOC=${MANDOC}
          -DMANUAL=${PROJECT_SOURCE_DIR}/doc/zorvin.1 -DMANUAL_HTML=${ZORVIN_MANUAL_HTML}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows_documents.cmake
  DEPENDS README.md doc/zorvin.1 cmake/windows_documents.cmake
  VERBATIM)
add_custom_target(windows_documents ALL DEPENDS ${ZORVIN_README_TXT} ${ZORVIN_MANUAL_HTML})

install(TARGETS zorvin RUNTIME DESTINATION .)
install(FILES ${ZORVIN_README_TXT} ${ZORVIN_MANUAL_HTML} DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zorvin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
