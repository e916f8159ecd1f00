# What the builds and packages write besides the files' contents, made the same in every build of
# one commit.

# Run by the build with -DEPOCH_FILE=<file> before the Windows program is linked: writes
# SOURCE_DATE_EPOCH, which the linker puts into the program's header, into the file when it
# changed, so that the program is linked anew for a new one.
if(DEFINED EPOCH_FILE)
    file(CONFIGURE OUTPUT ${EPOCH_FILE} CONTENT "$ENV{SOURCE_DATE_EPOCH}\n")
    return()
endif()

# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) before it makes the packages. CPack itself writes the
# .deb's and the zip's entries at SOURCE_DATE_EPOCH (the commit's time, exported by the scripts),
# and the installer records no file times (SetDateSave off); but a zip entry's time is local time:
# UTC, whatever the builder's time zone.
set(ENV{TZ} UTC)
