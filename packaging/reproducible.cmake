# What the builds and packages write besides the files' contents, made the same in every build of
# one commit.

# Run by the build with -DEPOCH_FILE=<file> before the Windows program is linked: writes
# SOURCE_DATE_EPOCH, which the linker puts into the program's header, into the file when it
# changed, so that the program is linked anew for a new one.
if(DEFINED EPOCH_FILE)
    file(CONFIGURE OUTPUT ${EPOCH_FILE} CONTENT "$ENV{SOURCE_DATE_EPOCH}\n")
    return()
endif()

# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once the files to package are staged, before any package
# is made from them.

# Each staged file keeps the time of its build, which the installer records and restores and the
# archives hold: SOURCE_DATE_EPOCH (the commit's time, exported by the scripts) in its place. CPack
# writes the archives' own entries at that time already.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
    if(staged)
        execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" ${staged}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endif()

# A zip entry's time is local time: UTC, whatever the builder's time zone.
set(ENV{TZ} UTC)
