# Run at build time (cmake -P) for the Windows package: README.txt, the README
# with the CR LF line ends of Windows text files, and the manual as an HTML
# page. Takes README_MD, README_TXT, MANDOC, MANUAL and MANUAL_HTML.
file(READ ${README_MD} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${README_TXT} "${text}")

execute_process(COMMAND ${MANDOC} -Thtml ${MANUAL} OUTPUT_FILE ${MANUAL_HTML}
                RESULT_VARIABLE result)
# mandoc's status is 2 or more when the page had more than style warnings.
if(result GREATER_EQUAL 2)
  message(FATAL_ERROR "mandoc could not make ${MANUAL_HTML} (status ${result})")
endif()
