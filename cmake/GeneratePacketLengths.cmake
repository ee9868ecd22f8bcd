# Turns the packet-length data file into the C++ rows of the client's
# packet-length table.
#   cmake -DINPUT=<packet_lengths.tsv> -DOUTPUT=<packet_lengths.inc> -P GeneratePacketLengths.cmake
#
# The data file is UTF-8 text, one packet id a line, fields separated by one
# tab: id (0x and four hex digits), name (may be empty), kind (fixed or
# var), length (decimal; the minimum for var), recordable (0 or 1), source
# (where the length comes from; not empty). The first line holds the column
# names; empty lines and lines starting with # are skipped. A malformed row
# or an id given twice stops the build with the line number, and nothing is
# written.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "usage: cmake -DINPUT=<tsv> -DOUTPUT=<inc> -P GeneratePacketLengths.cmake")
endif()

set(header "id\tname\tkind\tlength\trecordable\tsource")

# The error goes out on one line, as "file:line: text", before the stop
# (FATAL_ERROR alone would wrap it).
function(fail line_number text)
  message(NOTICE "${INPUT}:${line_number}: ${text}")
  message(FATAL_ERROR "the packet-length data file is malformed")
endfunction()

# Checks one row and appends its C++ initializer to `rows`.
function(add_row line_number line)
  if(line MATCHES "[][;\\\\]")
    fail(${line_number} "the characters ; [ ] and \\ are not allowed")
  endif()
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 6)
    fail(${line_number} "expected 6 tab-separated fields, found ${field_count}")
  endif()
  list(GET fields 0 id)
  list(GET fields 2 kind)
  list(GET fields 3 length)
  list(GET fields 4 recordable)
  list(GET fields 5 source)

  if(NOT id MATCHES "^0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
    fail(${line_number} "id '${id}' is not 0x followed by four hex digits")
  endif()
  string(SUBSTRING "${id}" 2 4 digits)
  string(TOUPPER "${digits}" digits)
  set(id "0x${digits}")
  if(DEFINED seen_${digits})
    fail(${line_number} "id ${id} was already given on line ${seen_${digits}}")
  endif()
  set(seen_${digits} ${line_number} PARENT_SCOPE)

  if(kind STREQUAL "fixed")
    set(variable false)
    set(lowest 2)
  elseif(kind STREQUAL "var")
    set(variable true)
    set(lowest 4)
  else()
    fail(${line_number} "kind '${kind}' is neither fixed nor var")
  endif()
  if(NOT length MATCHES "^[0-9]+$" OR length MATCHES "^0[0-9]" OR length MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9]")
    fail(${line_number} "length '${length}' is not a decimal number")
  endif()
  if(length LESS lowest OR length GREATER 32767)
    fail(${line_number} "length ${length} of a ${kind} packet is outside ${lowest}..32767")
  endif()

  if(recordable STREQUAL "1")
    set(recordable true)
  elseif(recordable STREQUAL "0")
    set(recordable false)
  else()
    fail(${line_number} "recordable '${recordable}' is neither 0 nor 1")
  endif()

  if(source STREQUAL "")
    fail(${line_number} "the source is empty")
  endif()

  set(rows "${rows}    {${id}, ${length}, ${variable}, ${recordable}},\n" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" content)
set(rows "")
set(line_number 0)
set(row_count 0)
while(NOT content STREQUAL "")
  math(EXPR line_number "${line_number} + 1")
  string(FIND "${content}" "\n" end)
  if(end EQUAL -1)
    set(line "${content}")
    set(content "")
  else()
    string(SUBSTRING "${content}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${content}" ${next} -1 content)
  endif()
  string(REGEX REPLACE "\r$" "" line "${line}")

  if(line_number EQUAL 1)
    if(NOT line STREQUAL header)
      fail(1 "the first line must name the columns: id, name, kind, length, recordable, source (tab-separated)")
    endif()
  elseif(NOT line STREQUAL "" AND NOT line MATCHES "^#")
    add_row(${line_number} "${line}")
    math(EXPR row_count "${row_count} + 1")
  endif()
endwhile()

if(row_count EQUAL 0)
  fail(${line_number} "the file holds no packet")
endif()

get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}"
  "// Generated from ${input_name} at build time; edit the data file, not this one.\n"
  "constexpr PacketLenEntry kGeneratedPacketLengths[] = {\n"
  "${rows}"
  "};\n")
