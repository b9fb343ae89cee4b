# The tools are built over the shared library, which exports the public API
# alone: a tool that includes a header of an engine room compiles against
# internals it cannot link, or copies them silently when they are inline.
# Every quoted include of the tool rooms of src/, of app/ and of the tools'
# tests must name a public header (tavro/...), a header of a tool room, or a
# header beside the including file; the tools' tests take their fixtures from
# ToolTestSupport.h, not from the engine tests' TestSupport.h.
cmake_minimum_required(VERSION 3.24)
foreach(var SOURCE_DIR ENGINE_ROOMS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckToolIncludes.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE "," ";" engine_rooms "${ENGINE_ROOMS}")

file(GLOB src_rooms LIST_DIRECTORIES true ${SOURCE_DIR}/src/*)
set(tool_dirs ${SOURCE_DIR}/app)
foreach(dir IN LISTS src_rooms)
  get_filename_component(room ${dir} NAME)
  if(IS_DIRECTORY ${dir} AND NOT room IN_LIST engine_rooms)
    list(APPEND tool_dirs ${dir})
    if(IS_DIRECTORY ${SOURCE_DIR}/tests/${room})
      list(APPEND tool_dirs ${SOURCE_DIR}/tests/${room})
    endif()
  endif()
endforeach()

set(faults)
set(checked 0)
foreach(dir IN LISTS tool_dirs)
  file(GLOB_RECURSE files ${dir}/*.h ${dir}/*.cpp)
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" first "${header}")
      if(header MATCHES "/" AND first IN_LIST engine_rooms)
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        list(APPEND faults "${where}: #include \"${header}\"")
      elseif(header STREQUAL "TestSupport.h")
        file(RELATIVE_PATH where ${SOURCE_DIR} ${file})
        list(APPEND faults "${where}: #include \"${header}\" (the tools' tests use ToolTestSupport.h)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "tools include headers of the engine's rooms (use include/tavro/):\n  ${text}")
endif()
message(STATUS "${checked} files of the tools include public headers only")
