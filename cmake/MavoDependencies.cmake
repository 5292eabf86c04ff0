# Every outside library comes from Debian's packages; nothing is vendored.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Freetype REQUIRED)
find_package(Boost 1.81 EXACT REQUIRED)

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(BOX2D REQUIRED IMPORTED_TARGET box2d)
pkg_check_modules(TINYGLTF REQUIRED IMPORTED_TARGET tinygltf)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale libswresample)

# Lua modules from Debian, built for 5.1; they link and run under LuaJIT.
find_library(LUA_CJSON_LIB NAMES liblua5.1-cjson.so.0 lua5.1-cjson REQUIRED)
find_library(LUA_LPEG_LIB NAMES liblua5.1-lpeg.so.2 lua5.1-lpeg REQUIRED)
find_library(LUA_SOCKET_LIB NAMES liblua5.1-socket.so.2 lua5.1-socket REQUIRED)

# The sanitizer flags of the build, the same for every target of the project.
set(MAVO_SANITIZER_COMPILE "")
set(MAVO_SANITIZER_LINK "")
if(MAVO_SANITIZE)
  set(MAVO_SANITIZER_COMPILE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  set(MAVO_SANITIZER_LINK -fsanitize=address,undefined)
elseif(MAVO_SANITIZE_THREAD)
  set(MAVO_SANITIZER_COMPILE -fsanitize=thread -fno-omit-frame-pointer)
  set(MAVO_SANITIZER_LINK -fsanitize=thread)
endif()

# One precompiled header shared by every target.
add_library(mavo_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_compile_options(mavo_pch PRIVATE -Wall -Wextra -ffp-contract=off -fwrapv ${MAVO_SANITIZER_COMPILE})
target_link_libraries(mavo_pch PUBLIC fmt::fmt glm::glm)
set(MAVO_PCH_HEADERS
  <algorithm> <array> <cstdint> <cstring> <functional> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <coroutine> <span> <fmt/format.h>)
target_precompile_headers(mavo_pch PRIVATE ${MAVO_PCH_HEADERS})

# Executables compile position-independent code of another kind, so they share their own.
add_executable(mavo_pch_exe ${CMAKE_SOURCE_DIR}/cmake/pch_main.cpp)
target_compile_options(mavo_pch_exe PRIVATE -Wall -Wextra -ffp-contract=off -fwrapv ${MAVO_SANITIZER_COMPILE})
target_link_options(mavo_pch_exe PRIVATE ${MAVO_SANITIZER_LINK})
target_link_libraries(mavo_pch_exe PRIVATE fmt::fmt glm::glm)
target_precompile_headers(mavo_pch_exe PRIVATE ${MAVO_PCH_HEADERS})

add_executable(mavo_pch_test ${CMAKE_SOURCE_DIR}/cmake/pch_main.cpp)
target_compile_options(mavo_pch_test PRIVATE -Wall -Wextra -ffp-contract=off -fwrapv ${MAVO_SANITIZER_COMPILE})
target_link_options(mavo_pch_test PRIVATE ${MAVO_SANITIZER_LINK})
target_link_libraries(mavo_pch_test PRIVATE fmt::fmt glm::glm GTest::gtest GTest::gmock)
target_precompile_headers(mavo_pch_test PRIVATE ${MAVO_PCH_HEADERS} <gtest/gtest.h>)
