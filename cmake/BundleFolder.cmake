# The bundle is assembled beside print-dialog, which looks for it there.
set(TORVEL_BUNDLE_DIR ${PROJECT_BINARY_DIR}/TorvelPDE.plugin)

# Builds the whole folder, and the device tool that its Info.plist names.
add_custom_target(bundle ALL)

# Copies files into the bundle's Contents/Resources, under their paths relative to the current source folder.
function(torvel_bundle_resources target)
    set(copies)
    foreach(file IN LISTS ARGN)
        set(copy ${TORVEL_BUNDLE_DIR}/Contents/Resources/${file})
        add_custom_command(OUTPUT ${copy} DEPENDS ${file} VERBATIM
                           COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${copy})
        list(APPEND copies ${copy})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copies})
    add_dependencies(bundle ${target})
endfunction()
