# The Default skin: the icon tool and the icons it makes into the shipped data.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/skinicons ${CMAKE_BINARY_DIR}/tools/skinicons)
# Whatever uses the shipped data (the program, every test) gets the icons too.
cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL add_dependencies tarnel_data tarnel_skins)
