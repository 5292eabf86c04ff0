# mavo_descriptor_set(<target> FUNCTION <qualified C++ name> PROTOS <files...> IMPORT_DIRS <dirs...>)
#
# Compiles the .proto files into one descriptor set (imports included) at build time and
# embeds it in <target> as the function `std::span<const std::uint8_t> FUNCTION()`.
# No C++ is generated for the messages themselves: the record codec reads the set.
set(MAVO_EMBED_DESCRIPTOR_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_descriptor_set.cmake CACHE INTERNAL "")

function(mavo_descriptor_set target)
  cmake_parse_arguments(ARG "" "FUNCTION" "PROTOS;IMPORT_DIRS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${ARG_FUNCTION}" stem)
  set(set_file ${CMAKE_CURRENT_BINARY_DIR}/${stem}.desc)
  set(cpp_file ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
  if(ARG_PROTOS)
    set(include_flags)
    foreach(dir IN LISTS ARG_IMPORT_DIRS)
      list(APPEND include_flags -I${dir})
    endforeach()
    add_custom_command(OUTPUT ${set_file}
      COMMAND protobuf::protoc --include_imports --descriptor_set_out=${set_file} ${include_flags} ${ARG_PROTOS}
      DEPENDS ${ARG_PROTOS}
      COMMENT "Compiling the descriptor set ${stem}"
      VERBATIM)
  else()
    # No schema files yet: an empty file is an empty descriptor set.
    add_custom_command(OUTPUT ${set_file}
      COMMAND ${CMAKE_COMMAND} -E touch ${set_file}
      VERBATIM)
  endif()
  add_custom_command(OUTPUT ${cpp_file}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${set_file} -DOUTPUT=${cpp_file} -DFUNCTION=${ARG_FUNCTION}
            -P ${MAVO_EMBED_DESCRIPTOR_SCRIPT}
    DEPENDS ${set_file} ${MAVO_EMBED_DESCRIPTOR_SCRIPT}
    VERBATIM)
  target_sources(${target} PRIVATE ${cpp_file})
endfunction()
