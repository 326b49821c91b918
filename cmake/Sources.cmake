# Sources are gathered by folder, so adding a class never means editing a list.
function(qv_glob out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${files} PARENT_SCOPE)
endfunction()
