# museum_library(name DIR dir [RECURSE] DEPS ...): a static library of the .cpp
# files of one folder. A folder with no sources yet becomes an interface target,
# so the list of libraries never has to change as folders fill up.
set(MUSEUM_GAME_LIBS "" CACHE INTERNAL "")

# The fuzz targets (tests/fuzz/fuzz_targets.hpp), each seeded from
# tests/fuzz/corpus/<target>/, and the stand-in server's readers they reach.
set(MUSEUM_FUZZ_TARGETS csv rich_text record settings script ad_info picture artwork episode remote_text
  prefs settings_store codecs server_words kit_store kit_answer payment_answer)
set(MUSEUM_FUZZ_SERVER_SOURCES ${CMAKE_SOURCE_DIR}/server/paths.cpp ${CMAKE_SOURCE_DIR}/server/fault.cpp)

function(museum_library name)
  cmake_parse_arguments(ARG "RECURSE" "DIR" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(name MATCHES "^game_")
    set(MUSEUM_GAME_LIBS "${MUSEUM_GAME_LIBS};${name}" CACHE INTERNAL "")
  endif()
endfunction()

# The binary and the tests link the whole game. Each folder's library names
# the folders below it, so the linker finds them in layer order.
function(museum_link_game target)
  set(libs ${MUSEUM_GAME_LIBS})
  list(FILTER libs EXCLUDE REGEX "^$")
  target_link_libraries(${target} PRIVATE ${libs})
  target_link_libraries(${target} PRIVATE engine_headless engine_ui engine_core)
  if(TARGET engine_sdl)
    target_link_libraries(${target} PRIVATE engine_sdl engine_render)
    target_compile_definitions(${target} PRIVATE MUSEUM_WITH_SDL=1)
  endif()
endfunction()

function(museum_game_executable)
  file(GLOB app_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
  add_executable(museum ${app_srcs})
  museum_link_game(museum)
  target_compile_definitions(museum PRIVATE MUSEUM_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
    MUSEUM_DEFAULT_CONFIG="${CMAKE_SOURCE_DIR}/config/settings.json")
  target_include_directories(museum PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

function(museum_server_executable)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/server/*.cpp)
  if(srcs)
    add_executable(museum_server ${srcs})
    target_include_directories(museum_server PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(museum_server PRIVATE engine_util httplib::httplib OpenSSL::SSL OpenSSL::Crypto)
  endif()
endfunction()

# One test binary per folder under tests/, named test_<folder path>. Each links
# the whole engine and game, so a test may drive any part of it.
function(museum_tests)

  include(GoogleTest)
  file(GLOB_RECURSE all_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  set(dirs "")
  foreach(t ${all_tests})
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" tname "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*_test.cpp ${d}/*_fixture.cpp)
    add_executable(${tname} ${srcs})
    target_include_directories(${tname} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    # The engine's lowest layers are tested on their own, so they build and
    # pass without the layers above them.
    if(rel MATCHES "^engine/(util|storage|net)")
      string(REGEX REPLACE "^engine/([a-z]+).*" "engine_\\1" base ${rel})
      target_link_libraries(${tname} PRIVATE ${base})
    else()
      museum_link_game(${tname})
      # Game tests may register the whole game as the binary does.
      target_sources(${tname} PRIVATE ${CMAKE_SOURCE_DIR}/app/game.cpp)
      # The kit's transport tests run a loopback server of their own, as the net tests do.
      if(rel STREQUAL "antiaddiction")
        target_sources(${tname} PRIVATE ${CMAKE_SOURCE_DIR}/tests/engine/net/loopback_fixture.cpp)
      endif()
      # The fuzz targets reach the command line's parsers too.
      if(rel STREQUAL "fuzz")
        target_sources(${tname} PRIVATE ${CMAKE_SOURCE_DIR}/app/runner.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp
          ${MUSEUM_FUZZ_SERVER_SOURCES})
      endif()
    endif()
    target_link_libraries(${tname} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock httplib::httplib OpenSSL::SSL OpenSSL::Crypto)
    target_compile_definitions(${tname} PRIVATE
      MUSEUM_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
      MUSEUM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      MUSEUM_BINARY_DIR="${CMAKE_BINARY_DIR}"
      MUSEUM_DEFAULT_CONFIG="${CMAKE_SOURCE_DIR}/config/settings.json")
    # End-to-end tests run the game and server binaries.
    add_dependencies(${tname} museum)
    foreach(tool museum_server sfxgen)
      if(TARGET ${tool})
        add_dependencies(${tname} ${tool})
      endif()
    endforeach()
    gtest_discover_tests(${tname} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()

# Optional: the fuzz targets as libFuzzer programs (clang only), fuzz_<target>,
# each seeded from tests/fuzz/corpus/<target>/. Not part of the normal build.
function(museum_fuzzers)
  if(NOT MUSEUM_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(WARNING "MUSEUM_FUZZ needs clang; no fuzzers built")
    return()
  endif()
  foreach(target ${MUSEUM_FUZZ_TARGETS})
    set(main ${CMAKE_BINARY_DIR}/fuzz_${target}.cpp)
    file(WRITE ${main} "#include \"fuzz/fuzz_targets.hpp\"\n#include <string_view>\n"
      "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char* d, std::size_t n) {\n"
      "  if (!fuzz::${target}(std::string_view(reinterpret_cast<const char*>(d), n))) __builtin_trap();\n"
      "  return 0;\n}\n")
    file(GLOB harnesses CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fixture.cpp)
    add_executable(fuzz_${target} ${main} ${harnesses} ${MUSEUM_FUZZ_SERVER_SOURCES}
      ${CMAKE_SOURCE_DIR}/app/runner.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp ${CMAKE_SOURCE_DIR}/app/game.cpp)
    target_include_directories(fuzz_${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    target_compile_definitions(fuzz_${target} PRIVATE MUSEUM_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets"
      MUSEUM_DEFAULT_CONFIG="${CMAKE_SOURCE_DIR}/config/settings.json")
    museum_link_game(fuzz_${target})
  endforeach()
endfunction()

# The layer check: every include of every folder in the layer table of
# docs/architecture.md, against that table, before any library or program
# compiles, so an include that reaches up a layer fails the build whichever
# target is asked for.
function(museum_layer_check)
  set(dirs "")
  foreach(d engine plugin frame shell museum restoration story publisher antiaddiction device server)
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${d}/*.hpp ${CMAKE_SOURCE_DIR}/${d}/*.cpp ${CMAKE_SOURCE_DIR}/${d}/*.h)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dirs})
  set(stamp ${CMAKE_BINARY_DIR}/layer_check.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DTABLE=${CMAKE_SOURCE_DIR}/docs/architecture.md
            -DSTAMP=${stamp} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${sources} ${CMAKE_SOURCE_DIR}/docs/architecture.md ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking includes against the layer table"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS ${stamp})
  # The programs and the test binaries are declared after this call, some in
  # folders of their own, so they are gated once the whole tree is read. An
  # executable must not lean on a library it happens to link for the gate.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL museum_layer_gate ${CMAKE_SOURCE_DIR})
endfunction()

# Every engine_/game_ library and every executable under dir waits for the check.
function(museum_layer_gate dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(kind ${t} TYPE)
    if(kind STREQUAL "EXECUTABLE" OR (kind STREQUAL "STATIC_LIBRARY" AND t MATCHES "^(engine|game)_"))
      add_dependencies(${t} layer_check)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${subdirs})
    museum_layer_gate(${d})
  endforeach()
endfunction()

# The layer check proves itself on small trees under tests/layers: an include
# that reaches up is reported by file and folder, one that reaches down is not,
# and a table with a cycle is refused.
function(museum_layer_tests)
  add_test(NAME Layers.UpwardIncludeFailsTheCheck
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers/upward
            -DTABLE=${CMAKE_SOURCE_DIR}/docs/architecture.md -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(Layers.UpwardIncludeFailsTheCheck PROPERTIES WILL_FAIL TRUE)
  add_test(NAME Layers.UpwardIncludeIsNamed
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers/upward
            -DTABLE=${CMAKE_SOURCE_DIR}/docs/architecture.md -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(Layers.UpwardIncludeIsNamed PROPERTIES
    PASS_REGULAR_EXPRESSION "frame/scratch.hpp: includes \"museum/museum_scene.hpp\": frame/ may not use museum/"
    FAIL_REGULAR_EXPRESSION "museum/scratch.hpp|engine/core/scratch.hpp")
  add_test(NAME Layers.TableWithACycleIsRefused
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/layers/upward
            -DTABLE=${CMAKE_SOURCE_DIR}/tests/layers/cycle.md -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(Layers.TableWithACycleIsRefused PROPERTIES
    PASS_REGULAR_EXPRESSION "the layer table has a cycle through (museum|restoration)/")
endfunction()
