# Debian's hardening flags in the optimised builds: what dpkg-buildflags gives (with bindnow:
# fortify, the stack protector, format checks, read-only relocations bound at start; PIE is
# the compiler's default), minus its -g and -O level, so the build type keeps its own.
option(MAILORA_HARDENING "Build Release and RelWithDebInfo with dpkg-buildflags' hardening" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(MAILORA_HARDENING AND DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+bindnow
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-g|-O.*|-ffile-prefix-map=.*)$")
    set(MAILORA_HARDENING_${kind} ${flags})
  endforeach()
  add_compile_options(${MAILORA_HARDENING_CPPFLAGS} ${MAILORA_HARDENING_CXXFLAGS})
  add_link_options(${MAILORA_HARDENING_LDFLAGS})
  message(STATUS "Hardening: ${MAILORA_HARDENING_CPPFLAGS} ${MAILORA_HARDENING_CXXFLAGS} ${MAILORA_HARDENING_LDFLAGS}")
endif()
