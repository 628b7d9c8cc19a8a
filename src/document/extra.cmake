# The web views draw through Qt Quick widgets; windows that will hold them are
# prepared with one (webprofile.cpp). Qt's web engine widgets depend on this
# module, so it is there wherever they are.
find_package(Qt6 6.4 REQUIRED COMPONENTS QuickWidgets)
target_link_libraries(tarnel_document PRIVATE Qt6::QuickWidgets)

# The editor reads a page's characters straight from the text document's
# pieces (softbreaks.cpp) and lets go of block layouts that hold no lines
# (codehighlight.cpp); Debian's qt6-base-private-dev has the header.
target_link_libraries(tarnel_document PRIVATE Qt6::GuiPrivate)
