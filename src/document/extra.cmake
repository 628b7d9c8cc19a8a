# The web views draw through Qt Quick widgets; windows that will hold them are
# prepared with one (webprofile.cpp). Qt's web engine widgets depend on this
# module, so it is there wherever they are.
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickWidgets)
target_link_libraries(tarnel_document PRIVATE Qt6::QuickWidgets)
