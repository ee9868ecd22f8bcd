# Compiler settings shared by every target of the project.
#
# Sanitizers are switched on for the whole build (every target, test and
# tool), because mixing instrumented and plain objects hides faults.
# Warnings and the code-page setting are applied per target through the
# functions below, so that they reach only our own code.

find_program(MORVANIA_CCACHE ccache)
if(MORVANIA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${MORVANIA_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${MORVANIA_CCACHE}")
endif()

# lld links the large sanitized programs several times faster than the
# default linker; it is used wherever it is installed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" MORVANIA_HAVE_LLD)
if(MORVANIA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

if(MORVANIA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for one of our own targets.
function(morvania_apply_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wsuggest-override
    -Wpedantic -Wcast-align -Wformat=2 -Wimplicit-fallthrough)
  if(MORVANIA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Game code keeps its narrow text in code page 949, the encoding the game
# data uses; source files stay UTF-8. Code page 949 has no micro sign, so
# GCC's <chrono> (which spells "\u00b5s") cannot be included there: game code
# takes its time from the platform clock anyway.
function(morvania_use_game_charset target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP949)
endfunction()
