# The end of the program hands the clipboard to the desktop's keeper through
# the X server.
find_package(X11 REQUIRED)
target_link_libraries(tarnel_platform PRIVATE X11::xcb)
