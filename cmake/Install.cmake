# Installs the programs as a Linux program: executables to bin/, their data to
# share/kamdataviewer/ (where the programs look when nothing lies beside them), a desktop entry,
# icons, the AppStream metainfo and the manual pages. Tests, benchmarks and build tools stay
# out. `cmake --install build --strip` installs the programs without their debugging symbols.
include(GNUInstallDirs)
set(kam_data_destination ${CMAKE_INSTALL_DATADIR}/kamdataviewer)
set(kam_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

install(TARGETS kamdata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The decay data files, and the text sources they are converted from, so that a conversion
# can be tried on an installed copy.
install(FILES ${kam_bin}/Index.rnx ${kam_bin}/Spectra.rnx ${kam_bin}/Beta.rnx
              ${kam_bin}/AugerCK.rnx ${kam_bin}/Neutrons.rnx
              ${kam_bin}/velt-07.ndx ${kam_bin}/velt-07.rad ${kam_bin}/velt-07.bet
              ${kam_bin}/velt-07.ack ${kam_bin}/velt-07.nsf
        DESTINATION ${kam_data_destination})
install(DIRECTORY ${kam_bin}/IRData DESTINATION ${kam_data_destination})

set(kam_man_page ${CMAKE_BINARY_DIR}/kamdata.1)
add_custom_command(
    OUTPUT ${kam_man_page}
    COMMAND ${CMAKE_COMMAND} -DKAMDATA=$<TARGET_FILE:kamdata> -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${kam_man_page} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS kamdata ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Writing the manual page of kamdata"
    VERBATIM)
add_custom_target(kammanpage ALL DEPENDS ${kam_man_page})
install(FILES ${kam_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET kamdataviewer)
    install(TARGETS kamdataviewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${kam_bin}/KAMDataViewerHelp.chm DESTINATION ${kam_data_destination})
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/kamdataviewer.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/kamdataviewer.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size IN LISTS KAM_ICON_SIZES)
        install(FILES ${KAM_ICON_DIR}/${size}x${size}/apps/kamdataviewer.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/kamdataviewer.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The viewer's manual page, with the version the programs print and the build's date.
    file(STRINGS ${CMAKE_SOURCE_DIR}/src/core/common/Version.h version_line
         REGEX "ProgramVersion = ")
    string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" KAM_VERSION "${version_line}")
    string(TIMESTAMP KAM_MAN_DATE "%Y-%m-%d" UTC)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/kamdataviewer.1.in
                   ${CMAKE_BINARY_DIR}/kamdataviewer.1 @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/kamdataviewer.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
