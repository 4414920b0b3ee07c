# kam_embed_files(TARGET FUNCTION NAME=PATH ...)
# Compiles the files into TARGET; kam::embedded::FUNCTION(name) returns their bytes.
function(kam_embed_files target function)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${function}.cpp)
    set(inputs)
    foreach(pair IN LISTS ARGN)
        string(REGEX REPLACE "^[^=]*=" "" path "${pair}")
        list(APPEND inputs "${path}")
    endforeach()
    add_custom_command(
        OUTPUT ${output}
        COMMAND kamembed ${output} ${function} ${ARGN}
        DEPENDS kamembed ${inputs}
        COMMENT "Embedding ${function}"
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
