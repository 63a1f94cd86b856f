# Writes a C++ source that holds the bytes of a file as a resource of the
# library: cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<resource name> -P embedresource.cmake
# With -DANCHOR=<function> the source also defines that empty function: a
# caller in a static library calls it, so that the linker keeps the
# resource's registration. With -DCOMPACT_XML=ON the file is an XML document
# whose reader drops every text of white space alone: the white space
# between its tags is left out of the resource, which parses in less time
# into the same tree.
if(COMPACT_XML)
  file(READ "${INPUT}" text)
  string(REGEX REPLACE ">[ \t\r\n]+<" "><" text "${text}")
  file(WRITE "${OUTPUT}.xml" "${text}")
  file(READ "${OUTPUT}.xml" bytes HEX)
  file(REMOVE "${OUTPUT}.xml")
else()
  file(READ "${INPUT}" bytes HEX)
endif()
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "(0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f],0x[0-9a-f][0-9a-f])" "\\1\n    " array "${array}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include \"deviceinterface/moduleresource.h\"

namespace {

const unsigned char kResourceBytes[] = {
    ${array}
};

const ModuleResource::Registration kRegistration(\"${NAME}\", kResourceBytes, ${size});

}  // namespace
")
if(ANCHOR)
  file(APPEND "${OUTPUT}.tmp" "
void ${ANCHOR}() {}
")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
