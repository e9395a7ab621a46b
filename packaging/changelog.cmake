# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the package's changelog (Debian's format, compressed as Debian
# wants it: gzip -9 without a name or time stamp) from the metainfo's
# release history, newest first: every release's untranslated paragraphs as
# its items, wrapped at 80 columns.
# cmake -DMETAINFO=<file> -DMAINTAINER=<name <address>> -DGZIP=<gzip>
#       -DOUTPUT=<changelog.gz> -P changelog.cmake
file(READ ${METAINFO} metainfo)
# A semicolon would split CMake's lists: it waits as a mark until the end.
string(REPLACE ";" "%SEMICOLON%" metainfo "${metainfo}")
string(REGEX MATCH "<releases>.*</releases>" releases "${metainfo}")
string(REGEX MATCHALL "<release [^>]*>[^<]*<description>([^<]|<p>|</p>)*</description>"
       entries "${releases}")

# The day of the week of an ISO date (Zeller's rule), for the trailer line.
function(rfc2822_date iso out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso}")
  set(y ${CMAKE_MATCH_1})
  math(EXPR m "${CMAKE_MATCH_2}")
  math(EXPR d "${CMAKE_MATCH_3}")
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${d} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(days Sat Sun Mon Tue Wed Thu Fri)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET days ${weekday} day)
  math(EXPR month_index "${CMAKE_MATCH_2} - 1")
  list(GET months ${month_index} month)
  set(${out} "${day}, ${CMAKE_MATCH_3} ${month} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# "  * " and the paragraph's words, wrapped with four spaces before the
# lines that follow.
function(changelog_item text out)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  string(REPLACE " " ";" words "${text}")
  set(item "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" width)
    if(width GREATER 79)
      string(APPEND item "${line}\n")
      set(line "    ${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  set(${out} "${item}${line}\n" PARENT_SCOPE)
endfunction()

set(changelog "")
foreach(entry IN LISTS entries)
  string(REGEX MATCH "version=\"([^\"]+)\"" _ "${entry}")
  set(version ${CMAKE_MATCH_1})
  string(REGEX MATCH "date=\"([^\"]+)\"" _ "${entry}")
  rfc2822_date(${CMAKE_MATCH_1} date)
  string(APPEND changelog "ruvo (${version}) unstable; urgency=medium\n\n")
  string(REGEX MATCHALL "<p>[^<]*</p>" paragraphs "${entry}")
  foreach(paragraph IN LISTS paragraphs)
    string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
    changelog_item("${paragraph}" item)
    string(APPEND changelog "${item}")
  endforeach()
  string(APPEND changelog "\n -- ${MAINTAINER}  ${date}\n\n")
endforeach()
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
string(REPLACE "%SEMICOLON%" ";" changelog "${changelog}")
if(changelog STREQUAL "")
  message(FATAL_ERROR "no release in ${METAINFO}")
endif()

get_filename_component(folder ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${changelog}")
execute_process(COMMAND ${GZIP} -9nf ${plain} WORKING_DIRECTORY ${folder} COMMAND_ERROR_IS_FATAL ANY)
