# The help book: help/ compiled at build time into the compressed help file and
# the collection that the Help menu opens. Both go into the shipped data, so the
# program folder is seeded with them and the tests find them.
set(TARNEL_HELP_SRC ${CMAKE_SOURCE_DIR}/help)
# The book is put together in the build tree: the hand-written pages and the
# tag pages written from the completion table.
set(TARNEL_HELP_BOOK ${CMAKE_BINARY_DIR}/help/book)
set(TARNEL_HELP_QHP ${TARNEL_HELP_BOOK}/tarnel.qhp)
set(TARNEL_HELP_QCH "${TARNEL_DATA_DIR}/Tarnel Help 2.qch")
set(TARNEL_HELP_QHC "${TARNEL_DATA_DIR}/Tarnel Help 2.qhc")

# Qt 6's generator lives in its libexec folder; a qhelpgenerator on the PATH may
# belong to Qt 5, so look there first.
find_program(TARNEL_QHELPGENERATOR qhelpgenerator
  HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS} /usr/lib/qt6/libexec /usr/lib/qt6/bin
  NO_DEFAULT_PATH)
find_program(TARNEL_QHELPGENERATOR qhelpgenerator)

if(TARNEL_QHELPGENERATOR)
  configure_file(${TARNEL_HELP_SRC}/tarnel.qhcp.in ${CMAKE_BINARY_DIR}/help/tarnel.qhcp @ONLY)
  file(GLOB_RECURSE tarnel_help_inputs CONFIGURE_DEPENDS ${TARNEL_HELP_SRC}/*)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools/helppages ${CMAKE_BINARY_DIR}/tools/helppages)
  add_custom_command(
    OUTPUT ${TARNEL_HELP_QHP}
    COMMAND tarnel_helppages ${TARNEL_HELP_SRC} ${TARNEL_HELP_BOOK}
    DEPENDS tarnel_helppages ${tarnel_help_inputs}
      ${CMAKE_SOURCE_DIR}/src/completion/attributecompletiontable.cpp
    COMMENT "Writing the help book's tag pages"
    VERBATIM)
  add_custom_command(
    OUTPUT ${TARNEL_HELP_QCH} ${TARNEL_HELP_QHC}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TARNEL_DATA_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TARNEL_HELP_QCH} ${TARNEL_HELP_QHC}
    COMMAND ${TARNEL_QHELPGENERATOR} -s ${CMAKE_BINARY_DIR}/help/tarnel.qhcp -o ${TARNEL_HELP_QHC}
    DEPENDS ${TARNEL_HELP_QHP} ${CMAKE_BINARY_DIR}/help/tarnel.qhcp
    COMMENT "Compiling the help book"
    VERBATIM)
  add_custom_target(tarnel_help ALL DEPENDS ${TARNEL_HELP_QCH} ${TARNEL_HELP_QHC})
  # Everything that links the program's libraries (the program and every test)
  # waits for the help book.
  add_dependencies(tarnel_app tarnel_help)
else()
  message(WARNING "qhelpgenerator not found: the help book is not built (install qt6-documentation-tools)")
endif()
