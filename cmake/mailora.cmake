# What every target of the project is built with: C++20, warnings on, includes from the repository
# root, and Qt's keyword macros off (engine headers use names such as "slots" that they rewrite).
function(mailora_defaults target)
  # Designated initialisers leave fields out on purpose.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PUBLIC QT_NO_KEYWORDS)
endfunction()

# mailora_library(<name> <sources>...): the library mailora_<name> with its alias mailora::<name>.
function(mailora_library name)
  add_library(mailora_${name} ${ARGN})
  add_library(mailora::${name} ALIAS mailora_${name})
  mailora_defaults(mailora_${name})
endfunction()

# The sources of a folder: its own .cpp and .h files (with RECURSE, those of its subfolders too).
macro(mailora_folder_sources var)
  if("${ARGV1}" STREQUAL "RECURSE")
    file(GLOB_RECURSE ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB ${var} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
endmacro()
