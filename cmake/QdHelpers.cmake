# Source lists are gathered per folder so that a new file lands in the build
# without touching a shared list.
function(qd_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS
         "${PROJECT_SOURCE_DIR}/${dir}/*.cpp"
         "${PROJECT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(qd_warnings target)
  target_compile_options(${target} PRIVATE ${QD_WARNINGS})
endfunction()
