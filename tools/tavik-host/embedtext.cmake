# Writes a C++ source defining a text file's bytes as a character array with
# its length: cmake -DINPUT=<file> -DOUTPUT=<source> -DNAME=<array> -P embedtext.cmake
# The array ends with a NUL past its length.
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " array "${array}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.
#include <cstddef>

extern const char ${NAME}[];
extern const std::size_t ${NAME}Size;
const char ${NAME}[] = {
    ${array}0x00
};
const std::size_t ${NAME}Size = ${size};
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
