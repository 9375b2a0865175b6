# cmake -DSCDOC=scdoc -DGZIP=gzip -DSOURCE=x.1.scd -DROFF=x.1 -DOUTPUT=x.1.gz
#       -DEPOCH=seconds -P man_page.cmake
# Turns a page's scdoc source (with the version already put in) into roff and
# that into the compressed page that is installed. The date on the page is
# the release's, not the day of the build, so that every build gives the same
# page; gzip -n leaves the name and the time out of the compressed file.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${SOURCE}" OUTPUT_FILE "${ROFF}" RESULT_VARIABLE failed)
if(failed)
  file(REMOVE "${ROFF}")
  message(FATAL_ERROR "scdoc could not read ${SOURCE}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -c "${ROFF}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE failed)
if(failed)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "gzip could not compress ${ROFF}")
endif()
