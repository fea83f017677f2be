# Builds bitmap files into a program as its bitmap resources, found by id
# through FindResource:
#
#   qm_bitmap_resources(Quillmark 130 ${PROJECT_SOURCE_DIR}/res/Arrows.bmp ...)
#
# Each file is stored without its file header, as a resource holds it; the
# table registers itself when the program starts. The source is made when
# CMake runs, and again whenever one of the files changes.
function(qm_bitmap_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR odd "${count} % 2")
  if(odd)
    message(FATAL_ERROR "qm_bitmap_resources: give pairs of id and file")
  endif()
  set(arrays "")
  set(entries "")
  set(index 0)
  while(args)
    list(POP_FRONT args id file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" length)
    if(length LESS 108 OR NOT hex MATCHES "^424d")
      message(FATAL_ERROR "${file} is not a bitmap file")
    endif()
    # The file header is 14 bytes.
    string(SUBSTRING "${hex}" 28 -1 hex)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "alignas(4) const unsigned char bitmap${index}[] = {${bytes}};\n")
    string(APPEND entries "    {RT_BITMAP_ID, ${id}, bitmap${index}, sizeof bitmap${index}},\n")
    math(EXPR index "${index} + 1")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_bitmaps.cpp)
  string(CONCAT text "// Made by cmake/BitmapResources.cmake from the program's bitmap files.\n"
         "#include \"platform/framework/Resources.h\"\n\nnamespace {\n")
  string(APPEND text "${arrays}\nconst ResourceEntry entries[] = {\n${entries}};\n")
  string(APPEND text "const ResourceRegistration registration(entries, sizeof entries / sizeof entries[0]);\n")
  string(APPEND text "}  // namespace\n")
  # Rewritten only when it changes, so that a new run of CMake builds nothing.
  file(WRITE ${source}.new "${text}")
  file(COPY_FILE ${source}.new ${source} ONLY_IF_DIFFERENT)
  target_sources(${target} PRIVATE ${source})
endfunction()
