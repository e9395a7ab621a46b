# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it builds the package: unless the builder sets
# SOURCE_DATE_EPOCH, it is the time of the last commit, which the package
# gives its files and its archives.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY ${CPACK_RUVO_SOURCE_DIR}
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(commit_time)
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  endif()
endif()
