# Makes the installed form of a manual page: the .TH line of the page in
# man/ gets the release date and the package's version, which are set in
# one place (the top CMakeLists.txt), and the page is compressed as Debian
# keeps manual pages (gzip -9, no name or time stamp inside).
#   cmake -DIN=man/toku.1 -DOUT=build/man/toku.1.gz -DVERSION=1.04 -DDATE=2027-01-05 -P man_page.cmake
file(READ ${IN} page)
# The .TH line opens the page, after a preprocessor line ('\" t) if any.
string(REGEX MATCH "(^|\n)\\.TH [^ \n]+ [0-9]+" head "${page}")
if(NOT head)
  message(FATAL_ERROR "${IN}: the page has no .TH line")
endif()
string(REGEX REPLACE "(^|\n)\\.TH [^\n]*" "${head} \"${DATE}\" \"Tarnvalesk ${VERSION}\" \"User Commands\"" page "${page}")
get_filename_component(name ${IN} NAME)
set(plain ${OUT}.tmp/${name})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9 -n -c ${plain} OUTPUT_FILE ${OUT} RESULT_VARIABLE failed)
file(REMOVE_RECURSE ${OUT}.tmp)
if(failed)
  message(FATAL_ERROR "gzip failed on ${plain}")
endif()
