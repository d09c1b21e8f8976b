# One static library per source folder. A library's headers are reachable only
# through an include root of its own, which holds nothing but a link to its
# folder: a target sees its own folder and those of the libraries it links,
# so an include of any other folder fails to compile. The links below each
# folder's library are therefore the rules of the layering.
#
#   tavelo_library(NAME FOLDER [QT] SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
#
# FOLDER is the path under src/ that its sources include it by ("lcd",
# "ui/main"); QT turns on moc for a folder with QObjects.
function(tavelo_library name folder)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tavelo_folder_root(${name} ${folder} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  if(NOT ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# Gives target the include root that holds only src/FOLDER, with the scope
# given (PUBLIC for a library, PRIVATE for the executable).
function(tavelo_folder_root target folder scope)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
