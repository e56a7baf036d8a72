# tesvindo_embedded_store(<target> [<folder>])
# Defines the object library <target>: the store of embedded texts generated at build
# time from the files under <folder> (relative to the source tree), or the empty store
# when no folder is given. Every executable that links tesvindo_core links one store.
# A changed, added or removed file under <folder> regenerates the store.
function(tesvindo_embedded_store target)
  set(script "${PROJECT_SOURCE_DIR}/cmake/embed_texts.cmake")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
  set(arguments "-DOUT=${source}")
  set(depends "${script}")
  if(ARGC GREATER 1 AND NOT "${ARGV1}" STREQUAL "")
    get_filename_component(folder "${ARGV1}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${folder}")
      message(FATAL_ERROR "No folder of texts to embed at ${folder}")
    endif()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS LIST_DIRECTORIES false "${folder}/*")
    # The list of files, rewritten only when it changes: an added file regenerates the
    # store even when it is older than the generated source.
    set(manifest "${CMAKE_CURRENT_BINARY_DIR}/${target}.files")
    set(listed "")
    if(EXISTS "${manifest}")
      file(READ "${manifest}" listed)
    endif()
    if(NOT "${listed}" STREQUAL "${files}")
      file(WRITE "${manifest}" "${files}")
    endif()
    list(APPEND arguments "-DDIR=${folder}")
    list(APPEND depends "${manifest}" ${files})
  endif()
  add_custom_command(
    OUTPUT "${source}"
    COMMAND "${CMAKE_COMMAND}" ${arguments} -P "${script}"
    DEPENDS ${depends}
    COMMENT "Generating the store of embedded texts ${target}"
    VERBATIM)
  add_library(${target} OBJECT "${source}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PRIVATE tesvindo_warnings)
endfunction()
