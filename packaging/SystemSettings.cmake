# SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on its staging tree before it builds the Debian package.
#
# A system-wide install cannot give every user a writable folder beside the program, and a
# world-writable one would let any user change the file under everybody else. So in the package
# <prefix>/lib/marvisto/img is a link to /etc/marvisto, owned by root: the administrator's
# language is the one a user starts in until the first close, which writes the user's own
# choice to $XDG_CONFIG_HOME/marvisto/Options.ini (the program folder's file being closed to
# that user). A per-user install keeps a real, writable img folder.

set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(img "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_MARVISTO_PROGRAM_DIR}/img")
if(NOT IS_DIRECTORY "${img}" OR IS_SYMLINK "${img}")
  message(FATAL_ERROR "the staging tree has no program folder img at ${img}")
endif()
file(REMOVE_RECURSE "${img}")
file(CREATE_LINK "${CPACK_MARVISTO_SETTINGS_DIR}" "${img}" SYMBOLIC)
file(MAKE_DIRECTORY "${stage}${CPACK_MARVISTO_SETTINGS_DIR}")
