# Writes the manual page of kamdata from its own --help text, so that the two never differ.
# Usage: cmake -DKAMDATA=program -DVERSION=x.y -DOUTPUT=kamdata.1 -P ManPage.cmake
execute_process(COMMAND ${KAMDATA} --help OUTPUT_VARIABLE usage RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "kamdata --help failed: ${status}")
endif()
# Troff escapes: backslashes, and dots or quotes at the start of a line.
string(REPLACE "\\" "\\e" usage "${usage}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" usage "${usage}")
file(WRITE ${OUTPUT} ".TH KAMDATA 1 \"\" \"kamdata ${VERSION}\" \"User Commands\"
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
")
