# Writes the bytes of INPUT as a C++ array returned by the function FUNCTION (a qualified
# name such as mavo::WireDescriptorSet) into OUTPUT. Run with cmake -P.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(([^,]+,){16})" "\\1\n    " bytes "${bytes}")
string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${FUNCTION}")
if(qualified)
  set(ns ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
else()
  message(FATAL_ERROR "FUNCTION must be a qualified name, got ${FUNCTION}")
endif()
if(size EQUAL 0)
  set(bytes "0x00")
endif()
file(WRITE ${OUTPUT}.tmp
"// Generated from a compiled descriptor set; do not edit.
#include <cstdint>
#include <span>

namespace ${ns} {

namespace {
const std::uint8_t kSet[] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${name}() { return {kSet, ${size}}; }

}  // namespace ${ns}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
