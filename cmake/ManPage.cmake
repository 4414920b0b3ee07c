# Writes the manual page of kamdata from its own --help text, so that the two never differ.
# Usage: cmake -DKAMDATA=program -DVERSION=x.y -DOUTPUT=kamdata.1 -P ManPage.cmake
execute_process(COMMAND ${KAMDATA} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "kamdata --help failed: ${status}")
endif()
# The version as the program prints it, and the date of the build (SOURCE_DATE_EPOCH when set).
execute_process(COMMAND ${KAMDATA} --version OUTPUT_VARIABLE version_line)
string(REGEX REPLACE "^kamdata ([^\n]*)\n?$" "\\1" VERSION "${version_line}")
string(TIMESTAMP today "%Y-%m-%d" UTC)
# The build folder's data path means nothing to an installed copy.
string(REGEX REPLACE "\\(default: the viewer's, [^)]*\\)" "(default: the viewer's dose data folder)"
       usage "${usage}")
# Troff escapes: backslashes, and dots or quotes at the start of a line.
string(REPLACE "\\" "\\e" usage "${usage}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" usage "${usage}")
file(WRITE ${OUTPUT} ".TH KAMDATA 1 ${today} \"kamdata ${VERSION}\" \"User Commands\"
.SH NAME
kamdata \\- command-line access to the data of the KAM Data Viewer
.SH SYNOPSIS
.B kamdata
.I COMMAND
.RI [ ARGUMENTS ]
.br
.B kamdata
.BR --version \" | \" --help
.br
.B kamdata
.I COMMAND
.B --help
.SH DESCRIPTION
.B kamdata
prints the dose coefficients, bioassay functions, radon data and decay data that the viewer
.B kamdataviewer
shows, as tables, CSV or JSON. The \\fBtable\\fR command prints a view's table exactly as the
viewer copies it to the clipboard. JSON output names the file the numbers came from under
\\fB\"source\"\\fR.
.PP
The data files installed with the program are a demonstration data set: its dose values are
made up and must not be used for dose assessment. Commands that print them say so on the
standard error stream.
.SH USAGE
.nf
${usage}.fi
.SH OPTIONS
.TP
.BI --data \" DIR\"
the dose data folder: the *.ird files and RadonData.txt; a relative folder is taken from the
working folder
.TP
.BI --decay \" DIR\"
the folder of the decay data index Index.rnx and its spectrum files
.TP
.BI --format \" FORMAT\"
tsv (also called table) prints the tab-separated text the viewer copies, csv comma-separated
values, json one JSON object with the numbers at full precision
.TP
.BI --display \" 0..5\"
the radon page's display: 0 dose coefficients for radon gas (Rn-222 and Rn-220); doses per
exposure to radon progeny for 1 an indoor workplace, 2 a mine, 3 a tourist cave; doses per
exposure to thoron progeny for 4 an indoor workplace, 5 a mine
.TP
.BI --mode \" 1|2|3\"
the fractions table: 1 the contributions to the total equilibrium dose constant, 2 the
equilibrium dose constants in MeV, 3 the average energies in MeV
.TP
.BI --kinds \" LIST\"
the steps of \\fBconvert\\fR, comma-separated: index, spectra, beta, auger, neutrons (the
index, the discrete lines, the beta spectra, the Auger and Coster-Kronig electrons, the
neutron spectra)
.TP
.BI --unit \" DOSE/ACTIVITY\"
the unit of dose coefficients, such as Sv/Bq or mSv/kBq
.SH FILES
.TP
.I ../share/kamdataviewer/IRData/
the dose data files (*.ird) and the radon data (RadonData.txt) of an installed copy, used
unless --data or the viewer's settings name another folder
.TP
.I ../share/kamdataviewer/Index.rnx
the decay data index and, beside it, the spectrum files, used unless --decay names another
folder
.TP
.I ~/.config/kamdataviewer/kamdataviewer.ini
the viewer's settings when its own folder cannot be written; they name the dose data folder
.SH EXIT STATUS
0 success, 1 a failed command, 2 a usage error.
.SH SEE ALSO
.BR kamdataviewer (1)
")
