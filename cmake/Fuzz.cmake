# Fuzz targets over every reader of outside input (fuzz/<Name>Fuzz.cpp, seeds
# in fuzz/corpus/<Name>/).
#
# Normal builds (gcc, usually with TILVARO_SANITIZE): each target links our
# replay driver and is a ctest test that runs every seed once plus a fixed
# number of seeded mutations, so a regression fails `make test`.
# With TILVARO_FUZZ=ON and clang: the same targets are libFuzzer programs and
# the game's libraries carry coverage instrumentation (see mk/fuzz.mk).

option(TILVARO_FUZZ "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)
set(TILVARO_FUZZ_GENERATED 1500 CACHE STRING "Mutated inputs a replay test runs after its seeds, unless its target says")

set(tilvaro_fuzz_root ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
if(NOT EXISTS ${tilvaro_fuzz_root}/driver/ReplayDriver.cpp OR NOT (TILVARO_TESTS OR TILVARO_FUZZ))
  return()
endif()

if(TILVARO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TILVARO_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage feedback from the code under test, not only from the targets.
  # Clang 14 cannot emit coroutines with both coverage and the function-type
  # check ("Cannot represent a difference across sections"); the check goes.
  set(tilvaro_fuzz_flags -fsanitize=fuzzer-no-link -fno-sanitize=function)
  foreach(library engine sdk foundation shell play services shop liveops offers screens)
    if(TARGET ${library})
      target_compile_options(${library} PRIVATE ${tilvaro_fuzz_flags})
    endif()
  endforeach()
endif()

# Target name : the lowest game library whose readers it drives [: mutated
# inputs of its replay test, when its inputs are costly].
# The counts keep the whole replay set near a minute of one core.
set(tilvaro_fuzz_targets
  SaveFile:play:600
  RowText:play
  LevelCsv:play
  LevelTables:play:500
  ScoreMultiplierConfig:play:2500
  RemoteTuning:foundation
  RemoteValues:foundation:2500
  LanguageXml:shell:2500
  Preferences:engine:2500
  SpriteSizes:engine:600
  AuthFile:sdk:1500
  LiveOpsState:sdk:1500
  PurchaseNotes:shop:800
  JumpLevelsConfig:shop:2500
  OfferConfig:offers:2500
  PopupConfig:liveops:2500
  HttpDate:foundation:3000
  ImageDecode:engine:1500
  AssetSettings:screens:600
  OffersJson:offers:2500
  OfferTemplate:offers:800
  LocalStoreFile:sdk:600
  LiveOpsInbox:liveops:800
  LiveOpsFeatureSettings:liveops:1500
  CampaignMessage:services:1500
  CampaignStore:services:1500
  GamesRecord:sdk:1500)

file(GLOB tilvaro_fuzz_support_sources CONFIGURE_DEPENDS ${tilvaro_fuzz_root}/support/*.cpp)
add_library(fuzz_support STATIC ${tilvaro_fuzz_support_sources})
target_include_directories(fuzz_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/tests)
target_link_libraries(fuzz_support PUBLIC engine)
if(TILVARO_FUZZ)
  target_compile_options(fuzz_support PRIVATE ${tilvaro_fuzz_flags})
else()
  add_library(fuzz_replay_driver STATIC ${tilvaro_fuzz_root}/driver/ReplayDriver.cpp)
endif()

# Seeds from the game's own writers (see fuzz/tools/SeedWriter.cpp); built on demand.
add_executable(fuzz_seed_writer EXCLUDE_FROM_ALL ${tilvaro_fuzz_root}/tools/SeedWriter.cpp)
target_link_libraries(fuzz_seed_writer PRIVATE fuzz_support play)

add_custom_target(fuzz_targets)
foreach(entry ${tilvaro_fuzz_targets})
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 name)
  list(GET parts 1 library)
  set(generated ${TILVARO_FUZZ_GENERATED})
  list(LENGTH parts part_count)
  if(part_count GREATER 2)
    list(GET parts 2 generated)
  endif()
  set(source ${tilvaro_fuzz_root}/${name}Fuzz.cpp)
  if(NOT EXISTS ${source} OR NOT TARGET ${library})
    continue()
  endif()
  set(target ${name}Fuzz)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE fuzz_support ${library})
  add_dependencies(fuzz_targets ${target})
  if(TILVARO_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer -fno-sanitize=function)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(${target} PRIVATE fuzz_replay_driver)
    if(TILVARO_TESTS)
      set(dictionary ${tilvaro_fuzz_root}/dict/${name}.dict)
      set(dictionary_args)
      if(EXISTS ${dictionary})
        set(dictionary_args --dict ${dictionary})
      endif()
      add_test(NAME fuzz.${name}
        COMMAND ${target} --corpus ${tilvaro_fuzz_root}/corpus/${name} --generated ${generated}
                --seed 20261227 --failures ${CMAKE_CURRENT_BINARY_DIR}/fuzz-failures ${dictionary_args})
      set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 120 LABELS fuzz
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endforeach()
