set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

# Four-character codes such as 'sysv' are how the platform names things.
add_compile_options(-Wall -Wextra -Wno-multichar)
if(DEFINED ENV{CI})
    set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
endif()

# A layer that calls into one it does not link fails when it is built, not when it is loaded.
add_link_options(LINKER:-z,defs LINKER:--as-needed)

# A library's calls to its own functions are bound when it is built, not looked up at start-up.
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
add_compile_options(-fno-semantic-interposition)
add_link_options(LINKER:-Bsymbolic-functions)
# Our libraries bind all their symbols when they are loaded, in one go, which costs less than binding them one by one
# on first call while the dialog opens.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,now")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,-z,now")

if(TORVEL_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()
