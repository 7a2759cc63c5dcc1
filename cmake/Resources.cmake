# Resources compiled into a program: velour_add_resources(target NAME file
# [NAME file ...]) embeds each file as the RCDATA resource NAME, found at run
# time through vcl::TResourceStream / vcl::FindResource. The sources are
# generated at build time (and again whenever a file changes) and added to the
# target; give an executable (or an object library linked whole), since a
# static library would drop the unreferenced registrations.
set(VELOUR_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake)

function(velour_add_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(count EQUAL 0 OR odd)
    message(FATAL_ERROR "velour_add_resources(${target} NAME file ...): names and files come in pairs")
  endif()
  while(args)
    list(POP_FRONT args name file)
    get_filename_component(file ${file} ABSOLUTE)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/resources/${target}_${name}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DINPUT=${file} -DOUTPUT=${out} -P ${VELOUR_EMBED_SCRIPT}
      DEPENDS ${file} ${VELOUR_EMBED_SCRIPT}
      COMMENT "Embedding resource ${name}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out})
  endwhile()
endfunction()
