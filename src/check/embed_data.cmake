# Writes the C++ source of the built-in dictionary and word list:
#   cmake -DDICTIONARY=Varnix.DCT -DWORDS=words.txt -DOUT=builtin_data.cpp -P embed_data.cmake
function(as_array var file)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" n)
  math(EXPR size "${n} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" body "${body}")
  set(${var}_body "${body}" PARENT_SCOPE)
  set(${var}_size ${size} PARENT_SCOPE)
endfunction()
as_array(dict ${DICTIONARY})
as_array(words ${WORDS})
file(WRITE ${OUT}.tmp
"// Made at build time by src/check/embed_data.cmake; not edited by hand.
#include \"check/builtin_data.h\"
namespace speller {
const unsigned char kBuiltInDictionary[] = {\n${dict_body}0};
const size_t kBuiltInDictionarySize = ${dict_size};
const unsigned char kBuiltInWordList[] = {\n${words_body}0};
const size_t kBuiltInWordListSize = ${words_size};
}  // namespace speller
")
file(RENAME ${OUT}.tmp ${OUT})
