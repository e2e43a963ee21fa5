# mailora_program_docs(<program>): the program's manual page, made by help2man from its --help
# and --version with docs/man/<program>.h2m for the sections --help does not carry (files,
# environment, example), gzipped; and its bash completion, printed by the program from the same
# description of its options. Both are made at build time and installed.
include(GNUInstallDirs)
find_program(HELP2MAN_EXECUTABLE help2man REQUIRED)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

function(mailora_program_docs program)
  set(include_file ${PROJECT_SOURCE_DIR}/docs/man/${program}.h2m)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  set(completion ${CMAKE_BINARY_DIR}/completions/${program})
  # No display and no session: the page is the same wherever it is built. gzip -n leaves the
  # time and name out of the archive.
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY LC_ALL=C.UTF-8
            ${HELP2MAN_EXECUTABLE} --no-info --no-discard-stderr --locale=C.UTF-8
            --include=${include_file} --output=${page} $<TARGET_FILE:${program}>
    # The exit codes that --help lists under "Exit status:" are the page's EXIT STATUS section.
    COMMAND sed -i -e "s/^\\.SS \"Exit status:\"$/.SH \"EXIT STATUS\"/" ${page}
    COMMAND ${GZIP_EXECUTABLE} -n -9 -f ${page}
    DEPENDS ${program} ${include_file}
    COMMENT "Manual page of ${program}"
    VERBATIM)
  add_custom_command(OUTPUT ${completion}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/completions
    COMMAND $<TARGET_FILE:${program}> --completion-bash > ${completion}
    DEPENDS ${program}
    COMMENT "Bash completion of ${program}")
  add_custom_target(${program}-docs ALL DEPENDS ${page}.gz ${completion})
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endfunction()
