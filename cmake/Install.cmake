# Installs the programs as a Linux program: executables to bin/, their data to
# share/kamdataviewer/ (where the programs look when nothing lies beside them), a desktop entry,
# an icon and the manual page of kamdata. Tests, benchmarks and build tools stay out.
include(GNUInstallDirs)
set(kam_data_destination ${CMAKE_INSTALL_DATADIR}/kamdataviewer)
set(kam_bin ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

install(TARGETS kamdata RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${kam_bin}/Index.rnx ${kam_bin}/Spectra.rnx ${kam_bin}/Beta.rnx
              ${kam_bin}/AugerCK.rnx ${kam_bin}/Neutrons.rnx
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
endif()
